#pragma once
// Wave files played asynchronously. Nothing ever waits for a sound to end; whether a sound
// still plays is judged from the file's own length, because an output without an audio
// device reports "playing" for good.
#include <QString>
#include <memory>
#include <vector>

class Clock;

// What actually makes the noise. The default one plays through the toolkit's sound effect;
// it stays silent where the machine has no audio output.
class SoundOutput {
public:
  virtual ~SoundOutput() = default;
  virtual void Play(const QString& path) = 0; // stops what it was playing
  virtual void Stop() = 0;
};
std::unique_ptr<SoundOutput> MakeSystemSoundOutput();
std::unique_ptr<SoundOutput> MakeSilentSoundOutput();

enum class SoundKind {
  Replace,     // error beep, alarm, auto-event end: stops a playing sound
  NoInterrupt, // beat and breath: only when nothing plays
};

struct SoundRequest {
  QString file; // as the caller gave it
  SoundKind kind;
  bool played; // false: no such file, not a readable wave file, or a sound still played
  qint64 atMs; // the clock's monotonic time of the request
};

class Sound {
public:
  // The clock is used for the bookkeeping of sound lengths; it must outlive the Sound.
  explicit Sound(const Clock& clock, std::unique_ptr<SoundOutput> output = nullptr);
  ~Sound();

  // File names may use '\' or '/' as separator.
  void Play(const QString& file);
  void PlayNoInterrupt(const QString& file);
  bool IsPlaying() const; // by our bookkeeping

  // The recent requests, oldest first (the oldest half is dropped at kMaxRequests).
  const std::vector<SoundRequest>& Requests() const { return requests_; }
  static constexpr size_t kMaxRequests = 10000;
  void ClearRequests() { requests_.clear(); }

  // Length in ms of a PCM wave file, or -1 when it is not one.
  static qint64 WaveLengthMs(const QString& path);

private:
  void Request(const QString& file, SoundKind kind);
  qint64 LengthOf(const QString& path);

  const Clock& clock_;
  std::unique_ptr<SoundOutput> output_;
  std::vector<SoundRequest> requests_;
  qint64 playingUntilMs_ = -1;
  struct Known {
    QString path;
    qint64 lengthMs;
  };
  std::vector<Known> lengths_;
};
