#include "platform/display/JpegDecoder.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on

#include <csetjmp>

#include "platform/display/BitmapData.h"

namespace platform::display {

namespace {

// libjpeg reports errors by calling back; the callback jumps out to the decode's start.
struct Session {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  jpeg_progress_mgr progress{};
  std::jmp_buf jump{};
  RgbaImage image;

  Session() {
    info.err = jpeg_std_error(&errors);
    errors.error_exit = [](j_common_ptr c) { std::longjmp(of(c).jump, 1); };
    errors.emit_message = [](j_common_ptr c, int level) {
      if (level < 0) std::longjmp(of(c).jump, 1);  // a warning: the data is damaged
    };
    progress.progress_monitor = [](j_common_ptr c) {
      auto* d = reinterpret_cast<j_decompress_ptr>(c);
      if (d->input_scan_number > JpegDecoder::kMaxScans) std::longjmp(of(c).jump, 1);
    };
    info.client_data = this;
  }
  ~Session() { jpeg_destroy_decompress(&info); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  static Session& of(j_common_ptr c) { return *static_cast<Session*>(c->client_data); }
};

// Only trivially destructible locals here: a longjmp may leave this frame from any libjpeg call.
bool run(Session& s, std::span<const uint8_t> bytes) {
  if (setjmp(s.jump)) return false;
  jpeg_create_decompress(&s.info);
  s.info.client_data = &s;
  s.info.progress = &s.progress;
  jpeg_mem_src(&s.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&s.info, TRUE);
  if (!BitmapData::allowsSize(s.info.image_width, s.info.image_height)) return false;
  s.info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&s.info);
  s.image.width = static_cast<int>(s.info.output_width);
  s.image.height = static_cast<int>(s.info.output_height);
  s.image.pixels.resize(static_cast<size_t>(s.image.width) * s.image.height * 4);
  while (s.info.output_scanline < s.info.output_height) {
    JSAMPROW row =
        s.image.pixels.data() + static_cast<size_t>(s.info.output_scanline) * s.image.width * 4;
    jpeg_read_scanlines(&s.info, &row, 1);
  }
  jpeg_finish_decompress(&s.info);
  return true;
}

}  // namespace

std::optional<RgbaImage> JpegDecoder::decode(std::span<const uint8_t> bytes) {
  Session session;
  if (!run(session, bytes)) return std::nullopt;
  return std::move(session.image);
}

}  // namespace platform::display
