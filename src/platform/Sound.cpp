/*
 * Plays wave files without waiting and works out from each file's length how long it will sound.
 * Both kinds of request end in Request, which turns the name into a local path, looks up the
 * length, starts the output and notes the end time on the monotonic clock. That end time alone
 * decides whether a later request that must not interrupt is played. Each request is recorded,
 * played or not.
 */
#include "platform/Sound.h"
#include "platform/Clock.h"
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <map>

namespace {

uint32_t Le32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}
uint16_t Le16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint16_t>(u[0] | u[1] << 8);
}

// Callers build names as the program folder followed by "\name.wav".
QString NativePath(const QString& file) {
  QString p = file;
  p.replace('\\', '/');
  // One pass can leave a new pair behind: four slashes become two, and the next pass makes them
  // one.
  while (p.contains(QStringLiteral("//")))
    p.replace(QStringLiteral("//"), QStringLiteral("/"));
  return p;
}

class SilentOutput : public SoundOutput {
public:
  void Play(const QString&) override {}
  void Stop() override {}
};

class EffectOutput : public SoundOutput {
public:
  // Looked up once; a device plugged in later is not noticed by this object.
  EffectOutput() : hasDevice_(!QMediaDevices::audioOutputs().isEmpty()) {}
  void Play(const QString& path) override {
    if (!hasDevice_) return;
    Stop();
    // One effect is kept per path, so a repeated sound does not load its file again.
    auto& e = effects_[path];
    if (!e) {
      e = std::make_unique<QSoundEffect>();
      e->setSource(QUrl::fromLocalFile(path));
    }
    e->play();
    current_ = e.get();
  }
  void Stop() override {
    if (current_) current_->stop();
    current_ = nullptr;
  }

private:
  bool hasDevice_;
  std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
  QSoundEffect* current_ = nullptr;
};

} // namespace

std::unique_ptr<SoundOutput> MakeSystemSoundOutput() {
  return std::make_unique<EffectOutput>();
}
std::unique_ptr<SoundOutput> MakeSilentSoundOutput() {
  return std::make_unique<SilentOutput>();
}

Sound::Sound(const Clock& clock, std::unique_ptr<SoundOutput> output)
    : clock_(clock), output_(output ? std::move(output) : MakeSystemSoundOutput()) {}
Sound::~Sound() = default;

// Walks the RIFF chunks until the data chunk and divides its size by the byte rate from the format
// chunk, which must come first.
qint64 Sound::WaveLengthMs(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray head = f.read(12);
  if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return -1;
  uint32_t byteRate = 0;
  while (!f.atEnd()) {
    const QByteArray ch = f.read(8);
    if (ch.size() < 8) return -1;
    const uint32_t size = Le32(ch.constData() + 4);
    if (ch.startsWith("fmt ")) {
      const QByteArray fmt = f.read(size < 16 ? size : 16);
      if (fmt.size() < 16 || Le16(fmt.constData()) != 1) return -1; // PCM only
      byteRate = Le32(fmt.constData() + 8);
      // Skips what is left of the format chunk: of 18 bytes 16 were read, so it moves 2 on. Chunks
      // of odd size are followed by a padding byte.
      if (!f.seek(f.pos() - fmt.size() + size + (size & 1))) return -1;
    } else if (ch.startsWith("data")) {
      if (byteRate == 0) return -1;
      // A file cut short counts only the bytes it really has.
      const qint64 available = f.size() - f.pos();
      const qint64 bytes = qMin<qint64>(size, available);
      // Rounded up, so a sound is not taken as over too early: 11026 bytes at 22050 a second give
      // 501 ms.
      return (bytes * 1000 + byteRate - 1) / byteRate;
    } else if (!f.seek(f.pos() + size + (size & 1))) {
      return -1;
    }
  }
  return -1;
}

qint64 Sound::LengthOf(const QString& path) {
  for (const Known& k : lengths_)
    if (k.path == path) return k.lengthMs;
  const qint64 len = WaveLengthMs(path);
  // A missing file may appear later; only what was read is remembered.
  if (len >= 0) lengths_.push_back({path, len});
  return len;
}

// -1 means nothing has been played yet; at the end time itself the sound counts as over.
bool Sound::IsPlaying() const {
  return playingUntilMs_ >= 0 && clock_.MonotonicMs() < playingUntilMs_;
}

void Sound::Play(const QString& file) {
  Request(file, SoundKind::Replace);
}
void Sound::PlayNoInterrupt(const QString& file) {
  Request(file, SoundKind::NoInterrupt);
}

void Sound::Request(const QString& file, SoundKind kind) {
  const qint64 now = clock_.MonotonicMs();
  SoundRequest r{file, kind, false, now};
  if (!(kind == SoundKind::NoInterrupt && IsPlaying())) {
    const QString path = NativePath(file);
    const qint64 len = LengthOf(path);
    // An unreadable file starts nothing and leaves a sound that is playing, and its end time, as
    // they are.
    if (len >= 0) {
      output_->Play(path);
      playingUntilMs_ = now + len;
      r.played = true;
    }
  }
  // A monitor runs for hours with a beat sound per heart beat: the record keeps the recent
  // requests only.
  if (requests_.size() >= kMaxRequests)
    requests_.erase(requests_.begin(), requests_.begin() + kMaxRequests / 2);
  requests_.push_back(r);
}
