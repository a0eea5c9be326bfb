#pragma once
// The viewer's disclaimer window. Its acceptance is remembered per revision in
// "Kestrane.rev" (one byte per character of the accepted revision text), so it shows
// again only when the revision changed.
#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QFrame;

// The revision as "6.01": major with "#0", a point, minor with "00".
QString MakeRevisionText(int major, int minor);

enum class RevisionCheck {
  Nothing,  // no file or an empty one: show the disclaimer
  Accepted, // every stored byte matches (a leading part counts): skip it
  Different // delete the file and show the disclaimer
};
RevisionCheck CompareRevision(const QByteArray& stored, const QString& revisionText);

constexpr const char* RevisionFileName = "Kestrane.rev";

class Welcome : public QWidget {
  Q_OBJECT
public:
  // showViewer runs when the disclaimer is accepted or skipped; closing or "Reject (Exit)"
  // runs quit.
  Welcome(QString programFolder, QString revisionText, std::function<void()> showViewer,
          std::function<void()> quit, QWidget* parent = nullptr);

  // Form_Load: true when the revision was accepted before, so the viewer is shown at once
  // and this window never appears.
  bool Load();
  void Accept();
  void Reject();

  QString RevisionFilePath() const;

  QLabel* Label1 = nullptr;
  QFrame* BoxReject = nullptr;
  QFrame* BoxAccept = nullptr;
  QPushButton* cmdReject = nullptr;
  QPushButton* cmdAccept = nullptr;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void Finish();

  QString programFolder_;
  QString revisionText_;
  std::function<void()> showViewer_;
  std::function<void()> quit_;
  bool done_ = false;
};
