#pragma once
// Printing a window's picture on the default printer.
#include <QImage>
#include <QString>
#include <vector>

class QWidget;

enum class PrintResult { Printed, NoPrinter, Failed };

class Printer {
public:
  virtual ~Printer() = default;
  // The image scaled to fit the page, keeping its proportions.
  virtual PrintResult PrintImage(const QImage& image, const QString& documentName) = 0;
  // The widget's current look, children included.
  PrintResult PrintWidget(QWidget* widget, const QString& documentName);
};

class SystemPrinter : public Printer {
public:
  PrintResult PrintImage(const QImage& image, const QString& documentName) override;
};

// For tests: keeps what it was given and answers with a set result.
class RecordingPrinter : public Printer {
public:
  explicit RecordingPrinter(PrintResult answer = PrintResult::Printed) : answer_(answer) {}
  PrintResult PrintImage(const QImage& image, const QString& documentName) override;
  struct Job {
    QImage image;
    QString documentName;
  };
  const std::vector<Job>& Jobs() const { return jobs_; }

private:
  PrintResult answer_;
  std::vector<Job> jobs_;
};
