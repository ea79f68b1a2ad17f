// Reading cost against input size for every reader of outside or file text, each with its worst
// shape (see GrowthRun); the goal is at most 2.3 per doubling. Each run checks that the read really
// happened: the result has the size the input asks for, or the read failed with the expected error.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GrowthRun.h"
#include "bones/objects/DataParser.h"
#include "bones/objects/ObjectDataParser.h"
#include "bones/objects/SkeletonData.h"
#include "bones/objects/XMLDataParser.h"
#include "components/SetupProxy.h"
#include "engine/agal/AgalAssembler.h"
#include "engine/extensions/PexParticleSystem.h"
#include "engine/text/BitmapChar.h"
#include "engine/text/BitmapFont.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/PngDecoder.h"
#include "platform/fs/File.h"
#include "runtime/core/Array.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "runtime/formats/ByteArray.h"
#include "runtime/formats/JSON.h"
#include "runtime/formats/XML.h"
#include "runtime/formats/XMLList.h"
#include "xmlmapper/XmlMapper.h"

namespace {

using runtime::make;
using runtime::Ref;
using runtime::Value;

// What one read gives back: a count to compare with the input's, or the error it raised.
struct Outcome {
  // Stays 0 when the read raises, because the assignment from the read never completes.
  size_t count = 0;
  // Empty means success. In an expected outcome this is a fragment to be found in the raised
  // message, not the whole message.
  std::string error;
};

// One benchmark case. The input is built once per measurement and handed to each timed read, so
// `run` must leave it as it was; `expected` receives the same size as `build`.
struct Reader {
  std::string name;
  int64_t unit;                             // the 1x size
  std::function<Value(int64_t)> build;      // input of that size, made outside the timing
  std::function<size_t(const Value&)> run;  // the read; gives its count
  std::function<Outcome(int64_t)> expected;
};

// For shapes that yield one item per unit of size: 50000 siblings must give a count of 50000 and
// no error.
Outcome count(int64_t n) {
  return {static_cast<size_t>(n), {}};
}
// For shapes that must be refused at whatever size. The 0 is a filler, since the count is not
// compared once an error text is expected.
std::function<Outcome(int64_t)> failsWith(std::string error) {
  return [error](int64_t) { return Outcome{0, error}; };
}

using bench::GrowthRun;
constexpr auto repeat = GrowthRun::repeat;

const std::string& text(const Value& v) {
  return v.asString();
}

// Built on a null first argument, so that the atlas, font and particle readers get a texture
// object where there is no GPU.
Ref<engine::textures::ConcreteTexture> cpuTexture() {
  return make<engine::textures::ConcreteTexture>(nullptr, "bgra", 256, 256, false, true, false, 1);
}

// AMF 3 variable-length integer.
void u29(std::string& out, uint32_t v) {
  // Each byte carries seven bits, the highest group first, with the top bit set while more bytes
  // follow: 200 becomes 0x81 0x48.
  if (v < 0x80) {
    out += static_cast<char>(v);
  } else if (v < 0x4000) {
    out += static_cast<char>(0x80 | (v >> 7));
    out += static_cast<char>(v & 0x7F);
  } else if (v < 0x200000) {
    out += static_cast<char>(0x80 | (v >> 14));
    out += static_cast<char>(0x80 | ((v >> 7) & 0x7F));
    out += static_cast<char>(v & 0x7F);
  } else {
    // The fourth byte carries eight bits and no flag, so the shifts are 22, 15 and 8 instead of
    // 21, 14 and 7. This holds for values below 2^29, whose top seven bits fit beside the flag.
    out += static_cast<char>(0x80 | (v >> 22));
    out += static_cast<char>(0x80 | ((v >> 15) & 0x7F));
    out += static_cast<char>(0x80 | ((v >> 8) & 0x7F));
    out += static_cast<char>(v & 0xFF);
  }
}

// The low bit 1 says that the text follows inline and is not a reference to an earlier string; the
// bits above it are the byte length. "k0" gets the prefix 2 << 1 | 1 = 5.
void amfString(std::string& out, const std::string& s) {
  u29(out, static_cast<uint32_t>(s.size() << 1 | 1));
  out += s;
}

// `n` name/value pairs ending with the empty name, each value the integer 1.
std::string amfPairs(int64_t n) {
  std::string out;
  for (int64_t i = 0; i < n; ++i) {
    amfString(out, "k" + std::to_string(i));
    // The type marker of an integer; the next byte is its value, short enough for the one-byte
    // form.
    out += '\x04';
    out += '\x01';
  }
  // The empty name: length 0 with the inline bit set. Without it the reader would take whatever
  // follows for another name.
  out += '\x01';
  return out;
}

// Copies the bytes into a new array on every call, so that no read starts where an earlier one
// stopped. The copy is timed too, but grows only linearly.
Value amfValue(const Value& bytes) {
  const std::string& s = text(bytes);
  auto array = make<runtime::ByteArray>(std::vector<uint8_t>(s.begin(), s.end()));
  return array->readObject();
}

std::string bone(int64_t i, bool chain) {
  // Bone 0 has no parent and is the root; in a chain bone 2 names b1, so the depth of the
  // hierarchy equals the number of bones.
  std::string parent = chain && i > 0 ? " parent=\"b" + std::to_string(i - 1) + "\"" : "";
  return "<bone name=\"b" + std::to_string(i) + "\"" + parent +
         " length=\"1\"><transform x=\"1\" y=\"0\" skX=\"0\" skY=\"0\" scX=\"1\" "
         "scY=\"1\"/></bone>";
}

// One armature of `n` bones, each the child of the one before, with a slot per bone and one
// animation that moves every bone.
std::string skeletonXml(int64_t n) {
  auto frame = [](int64_t) {
    return std::string(
        "<frame duration=\"2\"><transform x=\"1\" y=\"2\" skX=\"0\" skY=\"0\" scX=\"1\" "
        "scY=\"1\"/></frame>");
  };
  // The parts refer to each other by name only: slot s5 and timeline b5 both belong to bone b5.
  // The names must therefore stay in step across the three loops.
  return "<bones version=\"2.3\" frameRate=\"24\" name=\"big\"><armature name=\"a\">" +
         repeat(n, [](int64_t i) { return bone(i, true); }) + "<skin name=\"\">" +
         repeat(n,
                [](int64_t i) {
                  std::string b = std::to_string(i);
                  return "<slot name=\"s" + b + "\" parent=\"b" + b +
                         "\" z=\"0\"><display name=\"d" + b +
                         "\" type=\"image\"><transform x=\"0\" y=\"0\" skX=\"0\" skY=\"0\" "
                         "scX=\"1\" scY=\"1\" pX=\"0\" pY=\"0\"/></display></slot>";
                }) +
         "</skin><animation name=\"go\" duration=\"4\" scale=\"1\" loop=\"0\" tweenEasing=\"0\">" +
         repeat(n,
                [&](int64_t i) {
                  // Two frames of duration 2 fill the animation's duration of 4.
                  return "<timeline name=\"b" + std::to_string(i) + "\" scale=\"1\" offset=\"0\">" +
                         frame(0) + frame(1) + "</timeline>";
                }) +
         "</animation></armature></bones>";
}

// Only the names differ between regions. They all begin with "r", which the atlas reader relies on
// when it asks for the names with that prefix.
std::string atlasXml(int64_t n) {
  return "<TextureAtlas imagePath=\"a.png\">" +
         repeat(n,
                [](int64_t i) {
                  return "<SubTexture name=\"r" + std::to_string(i) +
                         "\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>";
                }) +
         "</TextureAtlas>";
}

// Compares the bones of the first armature alone. Slots and timelines are parsed within the
// timing, but their number is not checked.
size_t armatureSize(const Ref<bones::objects::SkeletonData>& data) {
  const auto& armature = data->armatureDataList().at(0);
  return armature->boneDataList().size();
}

// The setup reader on a file in a folder of its own, loaded as the shell loads it.
size_t readSetup(const std::string& body) {
  // Runs on the first call only: the folder, the application directory and the virtual clock then
  // stay in force for the rest of the process. The pattern is a writable array because mkdtemp
  // fills in its last six characters in place.
  static const std::filesystem::path dir = [] {
    char pattern[] = "/tmp/clinic-bench-XXXXXX";
    std::filesystem::path d = mkdtemp(pattern);
    platform::fs::File::setApplicationDirectory(d);
    platform::app::Clock::setVirtual(true);
    return d;
  }();
  // The temporary stream closes at the end of this statement, so the whole text is in the file
  // before the load starts. Writing it is part of the timed read.
  std::ofstream(dir / "setup.xml") << body;
  using components::SetupProxy;
  // Resetting before and after the read keeps settings of an earlier iteration from being counted
  // as this one's.
  SetupProxy::reset();
  bool done = false;
  SetupProxy::init("setup.xml", runtime::fn([&] { done = true; }), runtime::fn([] {}));
  // The load completes while frames run. If the first callback has not come after 100 frames the
  // loop gives up, and the missing settings then show as a wrong count.
  for (int frame = 0; frame < 100 && !done; ++frame)
    platform::app::Application::instance().runFrames(1);
  size_t found = 0;
  // Adds up the lengths of the values found, an absent key adding 0. Of these keys the benchmark's
  // document has only "target" with the value "x", which gives 1.
  for (const char* key : {"app_id", "minibanner", "target", "more_apps", "flurry_id"})
    found += SetupProxy::getString(key).value_or("").size();
  // Adds 1 when the typed setting reads as the number 7, which brings the expected total to 2.
  found += SetupProxy::getObject("typed").toNumber() == 7 ? 1 : 0;
  SetupProxy::reset();
  return found;
}

// A 4x4 PNG with `n` bytes more: junk after its end, a private chunk between its image data and
// its end, or junk after the compressed stream inside its (last) image data chunk.
enum class PngTail { AfterEnd, ChunkBeforeEnd, InImageData };
// The 4 × 4 pixels that each PNG shape must still decode to, however many bytes were added.
constexpr int64_t kPngPixels = 16;

uint32_t bigEndian(const std::vector<uint8_t>& b, size_t at) {
  // The bytes are widened before the shift: a byte of 0x80 or more shifted left by 24 would not
  // fit the int it is otherwise promoted to.
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Overwrites four bytes that must already exist; the shifts go 24, 16, 8, 0, so the highest byte
// comes first.
void putBigEndian(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// The chunk at `at` gets `extra` more data bytes and the CRC that goes with them.
void growChunk(std::vector<uint8_t>& png, size_t at, size_t extra) {
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so the data ends 8 bytes
  // plus its length after `at`. Inserting there moves the old CRC behind the new bytes.
  const size_t end = at + 8 + bigEndian(png, at);
  png.insert(png.begin() + static_cast<std::ptrdiff_t>(end), extra, 0x5A);
  // The old length plus `extra`. An empty chunk grown by 2000000 bytes gets a length of 2000000.
  const auto length = static_cast<uint32_t>(end + extra - at - 8);
  putBigEndian(png, at, length);
  // The CRC covers the type and the data but not the length field, hence the start at +4 and the 4
  // bytes more. It must be computed after the insertion and replaces the CRC that moved.
  putBigEndian(png, at + 8 + length, static_cast<uint32_t>(crc32(0, &png[at + 4], length + 4)));
}

Value pngWith(int64_t n, PngTail tail) {
  std::vector<uint8_t> png =
      platform::display::ImageCodec::encodePng(platform::display::BitmapData(4, 4));
  const auto extra = static_cast<size_t>(n);
  // The closing IEND chunk has no data, so it takes exactly 12 bytes: length, type and CRC.
  const size_t iend = png.size() - 12;
  if (tail == PngTail::AfterEnd) {
    png.resize(png.size() + extra, 0x5A);
  } else if (tail == PngTail::ChunkBeforeEnd) {
    // A chunk without data whose CRC is left zero, because growChunk writes the right one. The
    // lowercase first letter of the type marks the chunk as one a decoder may skip.
    const uint8_t empty[] = {0, 0, 0, 0, 'p', 'r', 'V', 't', 0, 0, 0, 0};
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(iend), std::begin(empty), std::end(empty));
    // After the insertion `iend` is the position of the private chunk, and the real IEND has moved
    // up behind it.
    growChunk(png, iend, extra);
  } else {
    // Starts after the 8-byte signature and walks from chunk to chunk, each taking 12 bytes beside
    // its data, up to the first IDAT. The encoder's output must contain one, as the loop has no
    // other end.
    size_t at = 8;
    while (std::memcmp(&png[at + 4], "IDAT", 4) != 0) at += 12 + bigEndian(png, at);
    growChunk(png, at, extra);
  }
  return Value(make<runtime::ByteArray>(std::move(png)));
}

// An image that did not decode counts 0 and so fails the comparison with 16.
size_t pngPixels(const Value& v) {
  platform::display::ImageSurface image =
      platform::display::PngDecoder::decode(v.as<runtime::ByteArray>()->bytes());
  return image ? static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()) : 0;
}

std::vector<Reader> readers() {
  // Called inside `run`, so readers that work on an XML tree have the parsing of the text in their
  // time as well.
  auto xml = [](const Value& v) { return runtime::XML::parse(text(v)); };
  // Turns a builder of text into the builder of a Value that Reader asks for. The builder is
  // copied into the result, which outlives this function.
  auto string = [](std::function<std::string(int64_t)> f) {
    return [f](int64_t n) { return Value(f(n)); };
  };
  return {
      {"xml/siblings", 50000, string([](int64_t n) {
         return "<r>" + repeat(n, [](int64_t) { return std::string("<a b=\"1\"/>"); }) + "</r>";
       }),
       [=](const Value& v) { return size_t{xml(v)->elements("a")->length()}; }, count},
      {"xml/attributes", 50000, string([](int64_t n) {
         // The names must differ, since XML forbids an attribute to appear twice in a tag; a
         // reader that checks this by scanning the earlier ones would show it here.
         return "<r" + repeat(n, [](int64_t i) { return " a" + std::to_string(i) + "=\"v\""; }) +
                "/>";
       }),
       [=](const Value& v) { return xml(v)->attributes().size(); }, count},
      {"xml/nesting", 100000, string([](int64_t n) {
         // Every tag is closed, so the depth is the only thing the parser can object to.
         return repeat(n, [](int64_t) { return std::string("<a>"); }) +
                repeat(n, [](int64_t) { return std::string("</a>"); });
       }),
       [=](const Value& v) { return size_t{xml(v)->children()->length()}; },
       failsWith("Error #1023")},
      {"xml/long-text", 2000000, string([](int64_t n) {
         // The input is about 2n characters: an attribute and a text of n each. Only the
         // attribute's length is compared.
         return "<r a=\"" + std::string(n, 'x') + "\">" + std::string(n, 'y') + "</r>";
       }),
       [=](const Value& v) { return xml(v)->attribute("a").size(); }, count},
      {"xml/unclosed", 50000, string([](int64_t n) {
         // The wrong closing tag comes last, so the error can be raised only after all n siblings
         // were read.
         return "<r>" + repeat(n, [](int64_t) { return std::string("<a x=\"1\"></a>"); }) + "</b>";
       }),
       [=](const Value& v) { return size_t{xml(v)->children()->length()}; },
       failsWith("\"r\" must be terminated")},
      {"json/keys", 20000, string([](int64_t n) {
         return "{" +
                repeat(n,
                       [](int64_t i) {
                         // A comma goes before every key but the first. The keys are distinct, so
                         // the object must end with n members.
                         return std::string(i ? "," : "") + "\"k" + std::to_string(i) + "\":0";
                       }) +
                "}";
       }),
       [](const Value& v) {
         return runtime::JSON::parse(text(v)).as<runtime::DynamicObject>()->size();
       },
       count},
      {"json/nesting", 200000,
       string([](int64_t n) { return std::string(n, '[') + std::string(n, ']'); }),
       [](const Value& v) { return runtime::JSON::parse(text(v)).isObject() ? 1u : 0u; },
       failsWith("Error #1023")},
      {"json/long-string", 2000000,
       string([](int64_t n) { return "\"" + std::string(n, 'x') + "\""; }),
       [](const Value& v) { return runtime::JSON::parse(text(v)).asString().size(); }, count},
      {"amf3/object-keys", 20000, string([](int64_t n) { return "\x0A\x0B\x01" + amfPairs(n); }),
       [](const Value& v) { return amfValue(v).as<runtime::DynamicObject>()->size(); }, count},
      {"amf3/array-names", 20000, string([](int64_t n) { return "\x09\x01" + amfPairs(n); }),
       [](const Value& v) { return amfValue(v).as<runtime::Array>()->namedProperties().size(); },
       count},
      {"amf3/nesting", 100000, string([](int64_t n) {
         // Each level is an array marker, a count of one element with the inline bit (1 << 1 | 1 =
         // 3) and the empty name that ends the named part. The element is the next level, and the
         // last one is null.
         return repeat(n, [](int64_t) { return std::string("\x09\x03\x01"); }) + "\x01";
       }),
       [](const Value& v) { return amfValue(v).isObject() ? 1u : 0u; }, failsWith("Error #1023")},
      {"atlas/regions", 20000, string(atlasXml),
       [=](const Value& v) {
         auto atlas = make<engine::textures::TextureAtlas>(cpuTexture(), xml(v));
         return atlas->getNames("r").size();
       },
       count},
      {"font/chars-and-kernings", 20000, string([](int64_t n) {
         return "<font><info face=\"f\" size=\"12\"/><common lineHeight=\"14\" base=\"10\"/>"
                "<chars>" +
                repeat(n,
                       [](int64_t i) {
                         // The ids run from 0 to n - 1 without a gap, which lets the check below
                         // walk them by counting.
                         return "<char id=\"" + std::to_string(i) +
                                "\" x=\"0\" y=\"0\" width=\"4\" height=\"4\" xoffset=\"0\" "
                                "yoffset=\"0\" xadvance=\"5\"/>";
                       }) +
                "</chars><kernings>" +
                repeat(n,
                       [](int64_t i) {
                         // Each char is the first of exactly one pair, and the second is spread
                         // over the first 4096 ids: 600 pairs with 4200 % 4096 = 104. The second
                         // char exists only while n is at least 4096, as it is from 20000 up.
                         return "<kerning first=\"" + std::to_string(i) + "\" second=\"" +
                                std::to_string((i * 7) % 4096) + "\" amount=\"-1\"/>";
                       }) +
                "</kernings></font>";
       }),
       // The chars in id order, each counted once its advance and the kerning of its pair (on
       // the pair's second char) were read.
       [=](const Value& v) {
         auto font = make<engine::text::BitmapFont>(cpuTexture(), xml(v));
         int read = 0;
         // Ends at the first id that has no char, which is n when all were read.
         while (const engine::text::BitmapChar* c = font->getChar(read)) {
           const engine::text::BitmapChar* second = font->getChar((read * 7) % 4096);
           // A wrong advance or a missing kerning stops the count early, so it falls short of n
           // and the read is reported.
           if (c->xAdvance() != 5 || !second || second->getKerning(read) != -1) break;
           ++read;
         }
         return static_cast<size_t>(read);
       },
       count},
      {"skeleton-xml/bone-chain", 2000, string(skeletonXml),
       [=](const Value& v) {
         return armatureSize(bones::objects::XMLDataParser::parseSkeletonData(xml(v)));
       },
       count},
      {"skeleton-xml/atlas", 20000, string(atlasXml),
       [=](const Value& v) {
         // The result holds one entry beside the n regions, so it is taken off before the
         // comparison.
         return bones::objects::XMLDataParser::parseTextureAtlasData(*xml(v), 1)->size() - 1;
       },
       count},
      {"skeleton-object/bone-chain", 2000,
       [](int64_t n) {
         // The object form of the same data: built by the mapper-free JSON route.
         std::string json =
             "{\"name\":\"big\",\"version\":\"2.3\",\"frameRate\":24,\"armature\":"
             "[{\"name\":\"a\",\"bone\":[" +
             repeat(n,
                    [](int64_t i) {
                      // Bone 0 gets no parent member; every later one names the bone before it, as
                      // in the XML form.
                      std::string parent =
                          i ? ",\"parent\":\"b" + std::to_string(i - 1) + "\"" : "";
                      return std::string(i ? "," : "") + "{\"name\":\"b" + std::to_string(i) +
                             "\"" + parent + ",\"transform\":{\"x\":1,\"y\":0}}";
                    }) +
             "],\"skin\":[{\"name\":\"\",\"slot\":[" +
             repeat(n,
                    [](int64_t i) {
                      std::string b = std::to_string(i);
                      return std::string(i ? "," : "") + "{\"name\":\"s" + b + "\",\"parent\":\"b" +
                             b + "\",\"z\":0}";
                    }) +
             "]}],\"animation\":[{\"name\":\"go\",\"duration\":4,\"timeline\":[" +
             repeat(n,
                    [](int64_t i) {
                      // Two frames of duration 2 again fill the duration of 4, and x goes from 1
                      // to 2 between them.
                      return std::string(i ? "," : "") + "{\"name\":\"b" + std::to_string(i) +
                             "\",\"frame\":[{\"duration\":2,\"transform\":{\"x\":"
                             "1}},{\"duration\":2,\"transform\":{\"x\":2}}]}";
                    }) +
             "]}]}]}";
         // Parsed here, outside the timing, so this case measures the object parser alone, while
         // the XML cases include their text parser.
         return runtime::JSON::parse(json);
       },
       [](const Value& v) {
         return armatureSize(bones::objects::ObjectDataParser::parseSkeletonData(v));
       },
       count},
      {"skeleton-package/bone-chain", 2000,
       [](int64_t n) {
         // A PNG signature, then the atlas and skeleton blocks as compressed XML text.
         const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
         // The position is moved to the end before writing, so that the blocks are appended and do
         // not overwrite the signature.
         auto package =
             make<runtime::ByteArray>(std::vector<uint8_t>(std::begin(png), std::end(png)));
         package->setPosition(package->length());
         // The atlas goes first and the skeleton second, each followed by its length, so the parts
         // can be found by walking back from the end of the package.
         for (const std::string& text : {atlasXml(n), skeletonXml(n)}) {
           runtime::ByteArray block;
           block.writeUTFBytes(text);
           // Must come before the length is taken below, which has to be the compressed size.
           block.compress("zlib");
           package->writeBytes(block);
           package->writeInt(static_cast<int32_t>(block.length()));
         }
         return Value(package);
       },
       [](const Value& v) {
         // Works on a copy, so that the input shared by all iterations keeps its contents and
         // position whatever the decompression does to its argument.
         auto copy = make<runtime::ByteArray>();
         copy->writeBytes(*v.as<runtime::ByteArray>());
         auto blocks = bones::objects::DataParser::decompressData(copy);
         // Parsed for its cost only; the result is dropped, and the count compared is that of the
         // skeleton's bones.
         bones::objects::DataParser::parseTextureAtlas(blocks->textureAtlasData);
         return armatureSize(bones::objects::DataParser::parseData(blocks->bonesData));
       },
       count},
      // The last setting read sits after all the siblings and names a blend factor the system
      // refuses: its message shows that the document was read to its end, before the system
      // would ask for the GPU it does not have here.
      {"particles/siblings", 20000, string([](int64_t n) {
         return "<particleEmitterConfig><maxParticles value=\"10\"/>"
                "<particleLifeSpan value=\"1\"/><blendFuncSource value=\"1\"/>" +
                repeat(n, [](int64_t) { return std::string("<unknown value=\"1\"/>"); }) +
                "<blendFuncDestination value=\"5\"/></particleEmitterConfig>";
       }),
       [=](const Value& v) {
         // Expected to raise. If the constructor returns, the error stays empty and the comparison
         // reports it.
         make<engine::extensions::PexParticleSystem>(xml(v), cpuTexture());
         return size_t{0};
       },
       failsWith("unsupported blending function: 5")},
      {"setup/keys", 20000, string([](int64_t n) {
         return "<setup>" +
                repeat(n,
                       [](int64_t i) {
                         // None of these keys is asked for by readSetup, so they add to the
                         // reading but not to its count.
                         return "<k" + std::to_string(i) + ">v</k" + std::to_string(i) + ">";
                       }) +
                "<target>x</target><typed class=\"int\">7</typed></setup>";
       }),
       [](const Value& v) { return readSetup(text(v)); },
       [](int64_t) {
         // One character of "target" and one for the typed 7, independent of the number of other
         // keys.
         return Outcome{2, {}};
       }},
      {"mapper/array-items", 20000, string([](int64_t n) {
         return "<Array>" + repeat(n, [](int64_t) { return std::string("<int>1</int>"); }) +
                "</Array>";
       }),
       [=](const Value& v) {
         // Covers both the text parser and the mapper; the array must hold one element per <int>
         // item.
         return size_t{
             xmlmapper::XmlMapper::instance().fromXML(xml(v)).as<runtime::Array>()->length()};
       },
       count},
      {"agal/lines", 20000, string([](int64_t n) {
         // The single instruction comes after all the comment lines, so code is produced only if
         // the assembler got through them.
         return repeat(n, [](int64_t) { return std::string("// a comment line\n"); }) +
                "mov oc, fc0\n";
       }),
       [](const Value& v) {
         auto assembler = make<engine::agal::AgalAssembler>();
         return size_t{assembler->assemble("fragment", text(v))->length()};
       },
       [](int64_t) {
         // The program header takes 7 bytes and the one instruction 24; comment lines produce no
         // code, so the size is the same for every n.
         return Outcome{7 + 24, {}};
       }},
      {"agal/long-line", 20000,
       string([](int64_t n) { return "mov oc," + std::string(n, ' ') + "fc0"; }),
       [](const Value& v) {
         auto assembler = make<engine::agal::AgalAssembler>();
         assembler->assemble("fragment", text(v));
         // The assembler keeps its error as text, so it is raised here to reach the same
         // comparison as the errors other readers throw.
         if (!assembler->error().empty()) runtime::raise(assembler->error());
         return size_t{assembler->agalcode()->length()};
       },
       failsWith("line is too long")},
      {"png/junk-after-end", 2000000, [](int64_t n) { return pngWith(n, PngTail::AfterEnd); },
       pngPixels,
       [](int64_t) {
         // The added bytes must not change the picture, so the expected count does not depend on
         // n.
         return Outcome{kPngPixels, {}};
       }},
      {"png/chunk-after-image", 2000000,
       [](int64_t n) { return pngWith(n, PngTail::ChunkBeforeEnd); }, pngPixels,
       [](int64_t) {
         return Outcome{kPngPixels, {}};
       }},
      {"png/junk-in-image-data", 2000000,
       [](int64_t n) { return pngWith(n, PngTail::InImageData); }, pngPixels,
       [](int64_t) {
         return Outcome{kPngPixels, {}};
       }},
  };
}

std::string errorText(const runtime::Exception& e) {
  // Prefers the text of the runtime's own error object, which carries messages such as "Error
  // #1023", and falls back to what() when the exception has none.
  return e.error() ? e.error()->toString() : e.what();
}

// Builds the input and the expected outcome once, then lets GrowthRun time the callback, which
// does one read and returns an empty string or the reason why the result is wrong.
void measure(benchmark::State& state, const Reader& reader, int multiple) {
  const int64_t n = reader.unit * multiple;
  const Value input = reader.build(n);
  const Outcome want = reader.expected(n);
  GrowthRun::timeReads(state, [&]() -> std::string {
    // Fresh for each read, so neither a count nor an error carries over from the one before.
    Outcome got;
    try {
      got.count = reader.run(input);
    } catch (const runtime::Exception& e) {
      // Only the runtime's exceptions become an outcome; one of another type passes through this
      // function.
      got.error = errorText(e);
    }
    // With no error expected, the read must raise none and give the exact count. Otherwise the
    // raised text need only contain the expected fragment, and a read that raised nothing fails
    // because its text is empty.
    const bool ok = want.error.empty() ? got.error.empty() && got.count == want.count
                                       : got.error.find(want.error) != std::string::npos;
    if (ok) return "";
    // The error is cut to 200 characters, since a message may quote part of a very large input.
    return reader.name + ": got " + std::to_string(got.count) + " \"" + got.error.substr(0, 200) +
           "\"";
  });
  state.counters["n"] = static_cast<double>(n);
}

}  // namespace

int main(int argc, char** argv) {
  // Registration comes first and the measuring happens in run(). Each callback holds its own copy
  // of the reader, because the list from readers() is gone once the loop ends.
  GrowthRun growth;
  for (const Reader& reader : readers())
    growth.add(reader.name,
               [reader](benchmark::State& s, int multiple) { measure(s, reader, multiple); });
  return growth.run(argc, argv);
}
