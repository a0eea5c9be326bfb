#include "base/CodePage.h"
QString Cp1252ToText(const QByteArray&) {
  return {};
}
QChar Cp1252ToChar(unsigned char) {
  return {};
}
QByteArray TextToCp1252(const QString&) {
  return {};
}
char CharToCp1252(QChar) {
  return '?';
}
