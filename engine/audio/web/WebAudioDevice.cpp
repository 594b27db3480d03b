// The browser's audio: a Web Audio context whose script processor pulls the mix on the
// page's thread (the same thread as the game, so the lock has nothing to keep out), and
// the platform-free WAV decoder. Browsers start a context suspended until the player first
// touches the page; it is resumed then.
#include <emscripten/emscripten.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavDecoder.h"
#include "engine/platform/AuthoredFile.h"

namespace engine::audio {
namespace {

// Builds the context and its node and returns 1, or 0 when the browser gives no context. The
// device pointer goes back to GaleWebAudioPull at every block, so the device must outlive the
// node. Module.galeAudio keeps what GaleCloseWebAudio needs to undo this.
EM_JS(int, GaleOpenWebAudio, (void* device, int sampleRate), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  var context;
  try {
    context = new Context({sampleRate: sampleRate});
  } catch (e) {
    return 0;
  }
  var frames = 1024;
  var node = context.createScriptProcessor(frames, 0, 1);
  var buffer = _malloc(frames * 4);
  node.onaudioprocess = function(event) {
    var out = event.outputBuffer.getChannelData(0);
    _GaleWebAudioPull(device, buffer, out.length);
    // HEAPF32 is indexed in floats, hence the shift: byte address 4096 is element 1024. The view
    // is taken anew for each block, since memory growth replaces HEAPF32.
    out.set(HEAPF32.subarray(buffer >> 2, (buffer >> 2) + out.length));
  };
  node.connect(context.destination);
  var resume = function() {
    if (context.state !== 'running') context.resume();
  };
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function(name) {
    // Capturing on the window sees the event before handlers further down the page can stop it.
    window.addEventListener(name, resume, {capture: true, passive: true});
  });
  Module.galeAudio = {context: context, node: node, buffer: buffer, resume: resume};
  return 1;
});

// Returns at once if nothing is open, as after a failed first open. The callback is removed before
// the buffer it writes to is freed.
EM_JS(void, GaleCloseWebAudio, (), {
  var audio = Module.galeAudio;
  if (!audio) return;
  audio.node.disconnect();
  audio.node.onaudioprocess = null;
  audio.context.close();
  _free(audio.buffer);
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function(name) {
    // Removal matches on the same function object and capture flag, which is why resume was kept.
    window.removeEventListener(name, audio.resume, {capture: true});
  });
  Module.galeAudio = null;
});

class WebAudioDevice final : public AudioDevice {
 public:
  WebAudioDevice(Pull pull, void* user) : pull_(pull), user_(user) {}
  ~WebAudioDevice() override { GaleCloseWebAudio(); }
  std::string DriverName() const override { return "webaudio"; }
  void Lock() override {}
  void Unlock() override {}
  void Fill(float* out, int frames) { pull_(user_, out, frames); }

 private:
  Pull pull_;
  void* user_;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(bool /*headless*/, int sampleRate, Pull pull, void* user,
                                               std::string* error) {
  // The device is made first because the script needs its address; if opening fails, its
  // destructor still runs GaleCloseWebAudio.
  auto device = std::make_unique<WebAudioDevice>(pull, user);
  if (GaleOpenWebAudio(device.get(), sampleRate) == 0) {
    if (error != nullptr) *error = "the browser has no Web Audio";
    return nullptr;
  }
  return device;
}

std::optional<std::vector<float>> ReadWavFile(const std::filesystem::path& file, int sampleRate, std::string* error) {
  std::string why;
  const std::optional<std::string> bytes = ReadAuthoredFile(file, &why);
  if (!bytes) {
    if (error != nullptr) *error = file.string() + ": " + why;
    return std::nullopt;
  }
  auto samples = DecodeWav(
      std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()), sampleRate,
      &why);
  if (!samples && error != nullptr) *error = file.string() + ": " + why;
  return samples;
}

}  // namespace engine::audio

// Called from the script by its unmangled name; EMSCRIPTEN_KEEPALIVE stops the linker from
// dropping it, as no C++ code here calls it. device must be the WebAudioDevice pointer handed to
// GaleOpenWebAudio.
extern "C" EMSCRIPTEN_KEEPALIVE void GaleWebAudioPull(void* device, float* out, int frames) {
  static_cast<engine::audio::WebAudioDevice*>(device)->Fill(out, frames);
}
