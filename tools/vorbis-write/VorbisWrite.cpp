// Ogg Vorbis encoding through libvorbisenc at a fixed good quality.
#include "VorbisWrite.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>

namespace {

// A page only points into the stream's buffers, so its bytes are copied out before the next call
// on that stream.
void AppendPage(const ogg_page& page, std::vector<unsigned char>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

// On refusal `out` is left empty, since it is cleared before the format is tried.
bool EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate, std::vector<unsigned char>& out) {
  out.clear();
  vorbis_info info;
  vorbis_info_init(&info);
  // Testing channels first also keeps the frame division below from dividing by zero.
  if (channels <= 0 || vorbis_encode_init_vbr(&info, channels, rate, 0.6f) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  // Decoders need the three headers in this order: identification, comment, codebooks.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  // The headers stand on pages of their own, before the first audio page.
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

  // Hands the encoder's finished blocks on to pages.
  auto drain = [&] {
    // A block comes out only once enough samples are buffered, so a call of drain may add nothing.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(page, out);
      }
    }
  };
  // Samples that don't fill a last frame are dropped: 5 stereo samples give 2 frames.
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  constexpr std::size_t kChunk = 1024;
  for (std::size_t at = 0; at < frames;) {
    // 2500 frames go in as 1024, 1024 and 452.
    const std::size_t n = std::min(kChunk, frames - at);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = samples[(at + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    at += n;
    drain();
  }
  // Zero frames lets the encoder release its held-back samples and mark the last packet as the
  // stream's end, so drain must run once more.
  vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

  // Torn down in reverse order of setup, because the block refers to the dsp state and that to
  // info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return true;
}
