#pragma once
// Bytes and text. The wire and the files are bytes; the program works on QString.
//
// Files: a value is decoded as UTF-8 where it is valid, byte by byte as Latin-1 where it is not, and
// the code point U+0082 is written back as the single byte 0x82. So the separators 0x01 and 0x82 of
// the stored records, and files written by older versions in a single-byte code page, come back
// exactly as they were.
#include <QByteArray>
#include <QString>

namespace textcodec {

// Per-byte fallback: valid UTF-8 sequences become their characters, any other byte its Latin-1 one.
QString decode(const QByteArray& bytes);
// UTF-8, except U+0082, which is the raw byte 0x82.
QByteArray encode(const QString& text);

// A line from the server or a peer: UTF-8 when the whole line is valid UTF-8, else Latin-1.
QString decodeLine(const QByteArray& line);
// Text for the wire: UTF-8.
inline QByteArray encodeLine(const QString& text) { return text.toUtf8(); }

}  // namespace textcodec
