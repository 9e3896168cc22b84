#include "engine/video/video_codec.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cstring>

#include "engine/base/error.h"

namespace wolf {
namespace {

constexpr int kLargestSide = 4096;           // Pixels; a texture of more is no use to a phone's screen.
constexpr std::size_t kFeedBytes = 1 << 16;  // Handed to the page reader at a time.
constexpr int kLongestGap = 1 << 16;         // Frames that lost pages may skip.
constexpr int kSerial = 0x776f6c66;  // Of the streams we write; any fixed number keeps packs repeatable.

std::uint8_t ClampByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Studio-range BT.601, which is what Theora streams carry, in fixed point of 8 fraction bits, by
// table: a picture converts at a few nanoseconds a pixel.
struct Conversion {
  Conversion() {
    for (int i = 0; i < 256; ++i) {
      luma[i] = 298 * (i - 16) + 128;
      redFromCr[i] = 409 * (i - 128);
      greenFromCb[i] = -100 * (i - 128);
      greenFromCr[i] = -208 * (i - 128);
      blueFromCb[i] = 516 * (i - 128);
    }
    for (int i = 0; i < kClampSize; ++i) clamp[i] = ClampByte(i - kClampLow);
  }
  // Scaled values run from about -60,000 to 140,000: shifted by 8 bits, -230 to 540.
  static constexpr int kClampLow = 256, kClampSize = 1024;
  std::uint8_t Byte(int scaled) const { return clamp[(scaled >> 8) + kClampLow]; }

  int luma[256], redFromCr[256], greenFromCb[256], greenFromCr[256], blueFromCb[256];
  std::uint8_t clamp[kClampSize];
};

const Conversion& Convert() {
  static const Conversion conversion;
  return conversion;
}

}  // namespace

struct VideoDecoder::State {
  explicit State(Bytes bytes) : ogg(std::move(bytes)) {}
  ~State() { Close(); }

  void Open() {
    Close();
    ogg_sync_init(&sync);
    th_info_init(&info);
    th_comment_init(&comment);
    open = true;
    ReadHeaders();
  }

  void Close() {
    if (!open) return;
    if (decoder) th_decode_free(decoder);
    decoder = nullptr;
    if (setup) th_setup_free(setup);
    setup = nullptr;
    if (hasStream) ogg_stream_clear(&stream);
    hasStream = false;
    th_comment_clear(&comment);
    th_info_clear(&info);
    ogg_sync_clear(&sync);
    fed = 0;
    frame = -1;
    hasPicture = false;
    open = false;
  }

  // The next page of the file; false at its end. Pages that fail their checksum are skipped.
  bool NextPage(ogg_page& page) {
    while (true) {
      const int found = ogg_sync_pageout(&sync, &page);
      if (found == 1) return true;
      if (found < 0) continue;  // Bytes skipped to find the next page.
      if (fed == ogg.size()) return false;
      const std::size_t size = std::min(kFeedBytes, ogg.size() - fed);
      char* buffer = ogg_sync_buffer(&sync, static_cast<long>(size));
      std::memcpy(buffer, ogg.data() + fed, size);
      ogg_sync_wrote(&sync, static_cast<long>(size));
      fed += size;
    }
  }

  // The next packet of the Theora stream; false at the end of the file. A gap left by a lost page
  // is passed over.
  bool NextPacket(ogg_packet& packet) {
    while (true) {
      const int got = ogg_stream_packetout(&stream, &packet);
      if (got == 1) return true;
      if (got < 0) continue;
      ogg_page page;
      if (!NextPage(page)) return false;
      if (ogg_page_serialno(&page) == serial) ogg_stream_pagein(&stream, &page);
    }
  }

  void ReadHeaders() {
    ogg_page page;
    // The stream that starts with a Theora header is ours; the others are left alone.
    while (!hasStream) {
      if (!NextPage(page) || !ogg_page_bos(&page)) throw Error("no Theora video in the file");
      ogg_stream_state candidate;
      ogg_stream_init(&candidate, ogg_page_serialno(&page));
      ogg_stream_pagein(&candidate, &page);
      ogg_packet packet;
      if (ogg_stream_packetout(&candidate, &packet) == 1 &&
          th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
        stream = candidate;
        hasStream = true;
        serial = ogg_page_serialno(&page);
      } else {
        ogg_stream_clear(&candidate);
      }
    }
    ogg_packet packet;
    while (true) {
      if (!NextPacket(packet)) throw Error("the video ends before its first frame");
      const int read = th_decode_headerin(&info, &comment, &setup, &packet);
      if (read < 0) throw Error("the video's headers are damaged");
      if (read == 0) break;  // The first frame's packet.
    }
    if (info.pic_width == 0 || info.pic_height == 0 || info.pic_width > kLargestSide ||
        info.pic_height > kLargestSide || info.pic_x + info.pic_width > info.frame_width ||
        info.pic_y + info.pic_height > info.frame_height) {
      throw Error("a video of {} x {} pixels cannot be shown", info.pic_width, info.pic_height);
    }
    decoder = th_decode_alloc(&info, setup);
    if (!decoder) throw Error("the video's headers are damaged");
    if (!Decode(packet)) throw Error("the video's first frame is damaged");
  }

  bool Decode(ogg_packet& packet) {
    ogg_int64_t position = -1;
    const int result = th_decode_packetin(decoder, &packet, &position);
    if (result != 0 && result != TH_DUPFRAME) return false;
    if (result == TH_DUPFRAME && !hasPicture) return false;  // Nothing to repeat yet.
    // The position counts frames even across lost pages; a packet without one follows the last.
    // A position that leaps beyond any real gap is damage, and counts as the next frame.
    const ogg_int64_t index = position >= 0 ? th_granule_frame(decoder, position) : frame + 1;
    frame = index > frame && index <= frame + kLongestGap ? static_cast<int>(index) : frame + 1;
    if (result == 0) hasPicture = th_decode_ycbcr_out(decoder, picture) == 0;
    return true;
  }

  Bytes ogg;
  std::size_t fed = 0;
  bool open = false;
  ogg_sync_state sync{};
  ogg_stream_state stream{};
  int serial = 0;  // Of the Theora stream.
  bool hasStream = false;
  th_info info{};
  th_comment comment{};
  th_setup_info* setup = nullptr;
  th_dec_ctx* decoder = nullptr;
  th_ycbcr_buffer picture{};
  bool hasPicture = false;
  int frame = -1;
};

VideoDecoder::VideoDecoder(Bytes ogg) : state_(std::make_unique<State>(std::move(ogg))) { state_->Open(); }

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::width() const { return static_cast<int>(state_->info.pic_width); }
int VideoDecoder::height() const { return static_cast<int>(state_->info.pic_height); }
int VideoDecoder::frame() const { return state_->frame; }

double VideoDecoder::frameRate() const {
  const th_info& info = state_->info;
  if (info.fps_numerator == 0 || info.fps_denominator == 0) return 25;
  return static_cast<double>(info.fps_numerator) / info.fps_denominator;
}

bool VideoDecoder::Next() {
  ogg_packet packet;
  // A packet that does not decode is dropped like a lost page: the picture stays until the next.
  while (state_->NextPacket(packet)) {
    if (state_->Decode(packet)) return true;
  }
  return false;
}

void VideoDecoder::Rewind() { state_->Open(); }

void VideoDecoder::Read(Bitmap& picture) const {
  const th_info& info = state_->info;
  const int width = this->width();
  const int height = this->height();
  if (picture.width() != width || picture.height() != height) picture = Bitmap(width, height);
  const th_img_plane* planes = state_->picture;
  const int xShift = info.pixel_fmt == TH_PF_444 ? 0 : 1;
  const int yShift = info.pixel_fmt == TH_PF_420 ? 1 : 0;
  std::span<Color32> pixels = picture.pixels();
  const Conversion& table = Convert();
  for (int row = 0; row < height; ++row) {
    // Theora's rows run from the top, a bitmap's from the bottom.
    Color32* out = pixels.data() + static_cast<std::size_t>(height - 1 - row) * width;
    const int y = static_cast<int>(info.pic_y) + row;
    const std::uint8_t* luma =
        planes[0].data + static_cast<std::ptrdiff_t>(y) * planes[0].stride + info.pic_x;
    const std::uint8_t* blue = planes[1].data + static_cast<std::ptrdiff_t>(y >> yShift) * planes[1].stride;
    const std::uint8_t* red = planes[2].data + static_cast<std::ptrdiff_t>(y >> yShift) * planes[2].stride;
    for (int column = 0; column < width; ++column) {
      const int x = (static_cast<int>(info.pic_x) + column) >> xShift;
      const int c = table.luma[luma[column]];
      out[column] = {table.Byte(c + table.redFromCr[red[x]]),
                     table.Byte(c + table.greenFromCb[blue[x]] + table.greenFromCr[red[x]]),
                     table.Byte(c + table.blueFromCb[blue[x]]), 255};
    }
  }
}

namespace {

// Owns what the encoder needs and appends finished pages to `out`.
struct Encoder {
  explicit Encoder(const th_info& info) : context(th_encode_alloc(&info)) {
    if (!context) throw Error("the video encoder refused the settings");
    ogg_stream_init(&stream, kSerial);
    th_comment_init(&comment);
  }
  ~Encoder() {
    th_encode_free(context);
    ogg_stream_clear(&stream);
    th_comment_clear(&comment);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  void Append(const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  }
  void Flush() {
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(page);
  }

  th_enc_ctx* context;
  ogg_stream_state stream{};
  th_comment comment{};
  Bytes out;
};

// 4:2:0 planes of a picture: full-size luma, and chroma averaged over blocks of two by two.
struct Planes {
  Planes(int frameWidth, int frameHeight)
      : width(frameWidth),
        height(frameHeight),
        luma(static_cast<std::size_t>(frameWidth) * frameHeight, 16),
        blue(luma.size() / 4, 128),
        red(luma.size() / 4, 128) {}

  void Fill(const Bitmap& picture, int left, int top) {
    const int pictureHeight = picture.height();
    for (int row = 0; row < pictureHeight; ++row) {
      for (int column = 0; column < picture.width(); ++column) {
        const Color32 c = picture.Get(column, pictureHeight - 1 - row);
        const int y = (66 * c.r + 129 * c.g + 25 * c.b + 128 + (16 << 8)) >> 8;
        luma[static_cast<std::size_t>(top + row) * width + left + column] = ClampByte(y);
      }
    }
    for (int row = 0; row < pictureHeight; row += 2) {
      for (int column = 0; column < picture.width(); column += 2) {
        int cb = 0, cr = 0;
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
          const Color32 c = picture.Get(column + dx, pictureHeight - 1 - (row + dy));
          cb += -38 * c.r - 74 * c.g + 112 * c.b;
          cr += 112 * c.r - 94 * c.g - 18 * c.b;
        }
        const std::size_t at = static_cast<std::size_t>((top + row) / 2) * (width / 2) + (left + column) / 2;
        blue[at] = ClampByte(((cb + 512) >> 10) + 128);
        red[at] = ClampByte(((cr + 512) >> 10) + 128);
      }
    }
  }

  void Describe(th_ycbcr_buffer buffer) {
    buffer[0] = {width, height, width, luma.data()};
    buffer[1] = {width / 2, height / 2, width / 2, blue.data()};
    buffer[2] = {width / 2, height / 2, width / 2, red.data()};
  }

  int width, height;
  std::vector<std::uint8_t> luma, blue, red;
};

}  // namespace

Bytes EncodeVideo(const VideoEncoding& encoding,
                  const std::function<void(int frame, Bitmap& picture)>& draw) {
  const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
  if (!within(encoding.width, 2, kLargestSide) || !within(encoding.height, 2, kLargestSide) ||
      encoding.width % 2 != 0 || encoding.height % 2 != 0) {
    throw Error("a video picture is 2 to {} pixels a side, even, not {} x {}", kLargestSide, encoding.width,
                encoding.height);
  }
  if (!within(encoding.framesPerSecond, 1, 120))
    throw Error("{} frames a second cannot be", encoding.framesPerSecond);
  if (encoding.frames < 1) throw Error("a video needs at least one frame");
  if (!within(encoding.quality, 0, 63))
    throw Error("a video's quality runs from 0 to 63, not {}", encoding.quality);
  if (!within(encoding.keyframeInterval, 1, 64))
    throw Error("whole pictures come every 1 to 64 frames, not {}", encoding.keyframeInterval);

  th_info info;
  th_info_init(&info);
  info.frame_width = static_cast<ogg_uint32_t>((encoding.width + 15) & ~15);
  info.frame_height = static_cast<ogg_uint32_t>((encoding.height + 15) & ~15);
  info.pic_width = static_cast<ogg_uint32_t>(encoding.width);
  info.pic_height = static_cast<ogg_uint32_t>(encoding.height);
  // Centred in the coded frame, on even offsets so that chroma lines up.
  info.pic_x = ((info.frame_width - info.pic_width) / 2) & ~1U;
  info.pic_y = ((info.frame_height - info.pic_height) / 2) & ~1U;
  info.fps_numerator = static_cast<ogg_uint32_t>(encoding.framesPerSecond);
  info.fps_denominator = 1;
  info.aspect_numerator = 1;
  info.aspect_denominator = 1;
  info.colorspace = TH_CS_UNSPECIFIED;
  info.pixel_fmt = TH_PF_420;
  info.quality = encoding.quality;
  info.target_bitrate = 0;
  info.keyframe_granule_shift = 6;
  Encoder encoder(info);
  th_info_clear(&info);
  ogg_uint32_t interval = static_cast<ogg_uint32_t>(encoding.keyframeInterval);
  th_encode_ctl(encoder.context, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &interval, sizeof(interval));

  ogg_packet packet;
  // The first header alone on the first page, as readers expect; the other two on the next.
  bool first = true;
  while (th_encode_flushheader(encoder.context, &encoder.comment, &packet) > 0) {
    ogg_stream_packetin(&encoder.stream, &packet);
    if (first) encoder.Flush();
    first = false;
  }
  encoder.Flush();

  Planes planes(static_cast<int>((encoding.width + 15) & ~15),
                static_cast<int>((encoding.height + 15) & ~15));
  Bitmap picture(encoding.width, encoding.height, Color32{0, 0, 0, 255});
  const int left = ((planes.width - encoding.width) / 2) & ~1;
  const int top = ((planes.height - encoding.height) / 2) & ~1;
  for (int frame = 0; frame < encoding.frames; ++frame) {
    draw(frame, picture);
    if (picture.width() != encoding.width || picture.height() != encoding.height)
      throw Error("a video frame must stay {} x {}", encoding.width, encoding.height);
    planes.Fill(picture, left, top);
    th_ycbcr_buffer buffer;
    planes.Describe(buffer);
    if (th_encode_ycbcr_in(encoder.context, buffer) != 0)
      throw Error("the video encoder refused frame {}", frame);
    const int last = frame + 1 == encoding.frames;
    while (th_encode_packetout(encoder.context, last, &packet) > 0)
      ogg_stream_packetin(&encoder.stream, &packet);
    // A page a frame: a damaged page then costs one picture, and a reader needs little at a time.
    encoder.Flush();
  }
  encoder.Flush();
  return std::move(encoder.out);
}

}  // namespace wolf
