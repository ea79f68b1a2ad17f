#pragma once

#include <string>

#include "core/Color.h"

namespace assetgen {

// The shared bright palette: every module picks from it so the sets look like one game.
namespace palette {
constexpr Color kWhite = Color::rgb(0xFFFFFF);
constexpr Color kInk = Color::rgb(0x3A2E39);  // outlines and pupils: soft dark plum, never black
constexpr Color kRed = Color::rgb(0xF0524F);
constexpr Color kOrange = Color::rgb(0xFF9A3C);
constexpr Color kYellow = Color::rgb(0xFFD23F);
constexpr Color kGreen = Color::rgb(0x6CCB5F);
constexpr Color kTeal = Color::rgb(0x3CC6B8);
constexpr Color kBlue = Color::rgb(0x4AA3F0);
constexpr Color kNavy = Color::rgb(0x2F5DA8);
constexpr Color kPurple = Color::rgb(0x9B6BDF);
constexpr Color kPink = Color::rgb(0xFF8FB8);
constexpr Color kBrown = Color::rgb(0x9C6B43);
constexpr Color kGrey = Color::rgb(0xB8C2CC);
constexpr Color kSteel = Color::rgb(0xD5DEE6);
constexpr Color kGlass = Color::rgb(0xCDEFFF, 0.75);
constexpr Color kCream = Color::rgb(0xFFF4DC);
constexpr Color kMucus = Color::rgb(0xB5D94A);
constexpr Color kBlood = Color::rgb(0xD93A3A);
constexpr Color kTooth = Color::rgb(0xFFFDF2);
constexpr Color kGum = Color::rgb(0xF28CA0);
constexpr Color kMouth = Color::rgb(0x9E2F45);
}  // namespace palette

// What tells the three patients apart.
struct CharacterLook {
  std::string id;  // "girl", "boy", "afro"
  Color skin;
  Color skinShade;
  Color cheek;
  Color hair;
  Color eye;    // iris
  Color shirt;  // main clothes colour
  Color trim;   // second clothes colour
};

// Throws std::invalid_argument for an unknown id.
const CharacterLook& characterLook(const std::string& id);

}  // namespace assetgen
