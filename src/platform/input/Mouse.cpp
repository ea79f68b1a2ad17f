/*
 * Holds the chosen cursor name and passes cursor and visibility changes to SDL. setCursor checks
 * the name, stores it and has apply turn it into a system cursor. Calls into SDL are skipped while
 * its video part is not running.
 */
#include "platform/input/Mouse.h"

#include <SDL.h>

#include <map>

#include "runtime/core/Error.h"

namespace platform::input {

namespace {

const std::map<std::string, SDL_SystemCursor>& cursors() {
  static const std::map<std::string, SDL_SystemCursor> table{{"auto", SDL_SYSTEM_CURSOR_ARROW},
                                                             {"arrow", SDL_SYSTEM_CURSOR_ARROW},
                                                             {"button", SDL_SYSTEM_CURSOR_HAND},
                                                             {"hand", SDL_SYSTEM_CURSOR_HAND},
                                                             {"ibeam", SDL_SYSTEM_CURSOR_IBEAM}};
  return table;
}

bool videoRunning() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

Mouse::State& Mouse::state() {
  // Made on first use, so it is ready even for a caller in another static initialiser.
  static State s;
  return s;
}

const std::string& Mouse::cursor() {
  return state().cursor;
}

void Mouse::setCursor(const std::string& name) {
  // Checked before storing, because apply looks the stored name up with at(), which throws for an
  // unknown one.
  if (!cursors().count(name)) {
    runtime::raise<runtime::ArgumentError>(
        "Error #2008: Parameter cursor must be one of the accepted values.", 2008);
  }
  state().cursor = name;
  apply();
}

void Mouse::apply() {
  if (!videoRunning()) return;
  // SDL cursors are made once per kind and kept for the run.
  static std::map<SDL_SystemCursor, SDL_Cursor*> made;
  SDL_SystemCursor kind = cursors().at(state().cursor);
  // "button" and "hand" share a kind and thus one cursor. A failed creation leaves null here, so
  // the next call tries again.
  SDL_Cursor*& c = made[kind];
  if (!c) c = SDL_CreateSystemCursor(kind);
  if (c) SDL_SetCursor(c);
}

void Mouse::hide() {
  if (videoRunning()) SDL_ShowCursor(SDL_DISABLE);
}

void Mouse::show() {
  if (videoRunning()) SDL_ShowCursor(SDL_ENABLE);
}

bool Mouse::supportsCursor() {
  return state().supportsCursor;
}
void Mouse::setSupportsCursor(bool v) {
  state().supportsCursor = v;
}

}  // namespace platform::input
