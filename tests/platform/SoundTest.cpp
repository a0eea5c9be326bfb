/*
 * Checks when a sound may start, using a clock moved by hand and an output that only logs paths,
 * so nothing is heard and no real time passes. Sound works out from the length of the wave file
 * and the clock whether something is still playing. Each request is recorded with whether it was
 * played, while the log shows what reached the output. The last test instead measures the wave
 * files found in the build directory.
 */
#include "platform/Sound.h"
#include "platform/Clock.h"
#include "tests/support/platform/ManualClock.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LoggingOutput : public SoundOutput {
public:
  explicit LoggingOutput(std::vector<QString>* played) : played_(played) {}
  void Play(const QString& path) override { played_->push_back(path); }
  void Stop() override {}

private:
  std::vector<QString>* played_;
};

// A mono 16-bit wave file of `ms` milliseconds at 8000 samples a second.
void WriteWave(const QString& path, int ms) {
  // Two bytes a sample: 40 ms gives 8000 * 2 * 40 / 1000 = 640 bytes, and 200 ms gives 3200.
  const uint32_t rate = 8000, data = rate * 2 * static_cast<uint32_t>(ms) / 1000;
  QByteArray b;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&](uint32_t v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
  };
  b.append("RIFF");
  // The RIFF size leaves out its own first 8 bytes, so of the 44-byte header only 36 are counted.
  put32(36 + data);
  b.append("WAVEfmt ");
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  // Bytes per second. A player that divides the data size by it gets the length back: 640 / 16000
  // s is 40 ms.
  put32(rate * 2);
  put16(2);
  put16(16);
  b.append("data");
  put32(data);
  b.append(QByteArray(static_cast<qsizetype>(data), '\0'));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

class SoundTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    beat = dir.filePath("KOVbeep.wav");
    err = dir.filePath("KOVerrBeep.wav");
    WriteWave(beat, 40);
    WriteWave(err, 200);
  }
  QTemporaryDir dir;
  QString beat, err;
  // The clock and the list must be declared before the sound, which refers to both from its
  // construction to its end.
  ManualClock clock;
  std::vector<QString> played;
  Sound sound{clock, std::make_unique<LoggingOutput>(&played)};
};

TEST_F(SoundTest, BeatDoesNotInterruptAPlayingSound) {
  sound.Play(err); // 200 ms
  clock.AdvanceMs(100);
  sound.PlayNoInterrupt(beat);
  EXPECT_TRUE(sound.IsPlaying());
  clock.AdvanceMs(99);
  sound.PlayNoInterrupt(beat);
  // The error beep ran from 0 to 200 ms, so the requests at 100 and 199 were refused and this one
  // at 200 is played. The beat then lasts until 240, which refuses the last request at 220.
  clock.AdvanceMs(1); // the error beep has ended
  sound.PlayNoInterrupt(beat);
  clock.AdvanceMs(20);
  sound.PlayNoInterrupt(beat); // the beat itself still plays

  ASSERT_EQ(sound.Requests().size(), 5u);
  const bool want[] = {true, false, false, true, false};
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(sound.Requests()[i].played, want[i]) << i;
  EXPECT_EQ(sound.Requests()[1].kind, SoundKind::NoInterrupt);
  EXPECT_EQ(played, (std::vector<QString>{err, beat}));
}

TEST_F(SoundTest, OtherSoundsReplaceAPlayingOne) {
  sound.PlayNoInterrupt(beat);
  sound.Play(err);
  clock.AdvanceMs(10);
  sound.Play(err);
  EXPECT_EQ(played.size(), 3u);
  for (const auto& r : sound.Requests())
    EXPECT_TRUE(r.played);
  // The second error beep started at 10 ms and ends at 210. At 209 it still plays; counted from
  // the first start it would have ended at 200.
  clock.AdvanceMs(199);
  EXPECT_TRUE(sound.IsPlaying()) << "the replacing sound's length counts from its start";
  clock.AdvanceMs(1);
  EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SoundTest, MissingFileIsSilentAndBlocksNothing) {
  sound.Play(dir.filePath("KOValarm.wav"));
  EXPECT_FALSE(sound.Requests().back().played);
  EXPECT_FALSE(sound.IsPlaying());
  sound.PlayNoInterrupt(beat);
  EXPECT_TRUE(sound.Requests().back().played);
  EXPECT_EQ(played.size(), 1u);
  // Not a wave file at all.
  QFile junk(dir.filePath("junk.wav"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // The header has neither a format nor a data chunk, so no length can be worked out and the file
  // is not played.
  junk.write("RIFF1234WAVE");
  junk.close();
  clock.AdvanceMs(1000);
  sound.Play(junk.fileName());
  EXPECT_FALSE(sound.Requests().back().played);
}

TEST_F(SoundTest, BackslashNamesAsTheFormsBuildThem) {
  sound.Play(dir.path() + "\\KOVerrBeep.wav");
  EXPECT_TRUE(sound.Requests().back().played);
  // The request keeps the name exactly as it was given; only the path passed to the output has its
  // backslash turned into a slash.
  EXPECT_EQ(sound.Requests().back().file, dir.path() + "\\KOVerrBeep.wav");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0], err);
}

TEST(SoundFiles, TheBuildMakesFiveShortWaveFiles) {
  const QDir bin(QStringLiteral(BC_BINARY_DIR "/bin"));
  for (const char* name :
       {"KOVerrBeep.wav", "KOVbeep.wav", "KOVrBeep.wav", "KOValarm.wav", "KOVelert.wav"}) {
    const qint64 ms = Sound::WaveLengthMs(bin.filePath(name));
    EXPECT_GT(ms, 0) << name;
    EXPECT_LE(ms, 500) << name;
  }
  // A beat per heart beat at 600 a minute must end before the next one.
  EXPECT_LT(Sound::WaveLengthMs(bin.filePath("KOVbeep.wav")), 100);
  EXPECT_LT(Sound::WaveLengthMs(bin.filePath("KOVrBeep.wav")), 100);
}

} // namespace
