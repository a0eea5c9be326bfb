/*
 * Prints an image as one page on the system's default printer. PrintWidget only grabs the widget's
 * pixels and leaves the output to the subclass's PrintImage.
 */
#include "platform/widgets/Printer.h"
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

PrintResult Printer::PrintWidget(QWidget* widget, const QString& documentName) {
  if (!widget) return PrintResult::Failed;
  return PrintImage(widget->grab().toImage(), documentName);
}

PrintResult SystemPrinter::PrintImage(const QImage& image, const QString& documentName) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return PrintResult::NoPrinter;
  if (image.isNull()) return PrintResult::Failed;
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(documentName);
  // Set before the painter begins, so the viewport read below already has the turned page. A
  // square image prints upright.
  printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait);
  QPainter p;
  if (!p.begin(&printer)) return PrintResult::Failed;
  const QRect page = p.viewport();
  // An 800 x 600 image on a 6000 x 4000 page becomes 5333 x 4000.
  const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
  p.drawImage(QRect(page.topLeft(), size), image);
  return p.end() ? PrintResult::Printed : PrintResult::Failed;
}
