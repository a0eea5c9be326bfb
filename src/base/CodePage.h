#pragma once
// The files' 8-bit code page (Windows-1252). Texts in files keep their exact bytes; this is
// only for showing them and for turning typed text back into bytes.
#include <QByteArray>
#include <QChar>
#include <QString>

// Every byte has a character: the five bytes the code page leaves unassigned map to the
// control characters of the same value, so bytes -> text -> bytes is lossless.
QString Cp1252ToText(const QByteArray& bytes);
QChar Cp1252ToChar(unsigned char byte);

// Characters the code page cannot hold become '?'.
QByteArray TextToCp1252(const QString& text);
char CharToCp1252(QChar c);
