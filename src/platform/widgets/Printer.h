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
