/*
 * Writes finished pictures and sounds to disk, both returning false on failure. Pictures are
 * repacked into plain bytes and handed to libpng, while a sound file is assembled whole in memory
 * by the small little-endian helpers and then written in one go.
 */
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/render.h"

namespace eng {

bool writePng(const std::string& path, const Image& image) {
  // The count is multiplied as size_t so that large sizes do not overflow int. It has to match
  // exactly, since libpng reads width * height * 4 bytes from the buffer.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return false;
  // Byte order spelled out, so the file is the same on any machine.
  std::vector<std::uint8_t> rgba(image.pixels.size() * 4);
  // A pixel 0x80FF2010 becomes the bytes FF 20 10 80: red, green, blue, alpha.
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    std::uint32_t p = image.pixels[i];
    rgba[i * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
    rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
    rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
    rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // The first 0 keeps the 8-bit samples as they are, the second is the row stride and means
  // tightly packed rows; RGBA needs no colour map.
  bool ok = png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

namespace {
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, so 44100 (0xAC44) is stored as 44 AC 00 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate) {
  if (sampleRate <= 0) return false;
  const std::uint64_t dataBytes = samples.size() * 2;
  // The RIFF size field has 32 bits and counts the samples plus 36 header bytes, the 44 of the
  // header less the 8 before the count starts. One second at 44100 Hz has 88200 data bytes and
  // stores 88236.
  if (dataBytes > 0xFFFFFFFFull - 36) return false;
  std::vector<std::uint8_t> out;
  out.reserve(44 + static_cast<std::size_t>(dataBytes));
  putTag(out, "RIFF");
  put32(out, static_cast<std::uint32_t>(36 + dataBytes));
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);                                         // PCM format block size
  put16(out, 1);                                          // PCM
  put16(out, 1);                                          // mono
  put32(out, static_cast<std::uint32_t>(sampleRate));
  put32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
  put16(out, 2);                                          // bytes per sample frame
  put16(out, 16);                                         // bits per sample
  putTag(out, "data");
  put32(out, static_cast<std::uint32_t>(dataBytes));
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose stands first so that it runs even after a short write. Buffered bytes may reach the
  // disk only here, so its result counts too.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

}  // namespace eng
