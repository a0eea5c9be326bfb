#pragma once
#include "platform/widgets/Printer.h"

#include <QImage>
#include <QString>
#include <vector>

// For tests: keeps what it was given and answers with a set result.
class LoggingPrinter : public Printer {
public:
  explicit LoggingPrinter(PrintResult answer = PrintResult::Printed) : answer_(answer) {}
  PrintResult PrintImage(const QImage& image, const QString& documentName) override {
    jobs_.push_back({image, documentName});
    return answer_;
  }
  struct Job {
    QImage image;
    QString documentName;
  };
  const std::vector<Job>& Jobs() const { return jobs_; }

private:
  PrintResult answer_;
  std::vector<Job> jobs_;
};
