// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A quiz file's bytes as text, decoded by our own code (UTF-8, UTF-16 with a BOM, Windows-1251
// by our own table) so that no codec of Qt's is needed; private to the reader.
#pragma once

#include <QByteArray>
#include <QString>

namespace quiz {

struct DecodedText {
    QString text;
    QString error; // why the bytes are not a text, in Russian; empty when they are
};

// UTF-8 with or without a BOM, UTF-16 with a BOM or, where its zero bytes show it plainly,
// without; else Windows-1251. A byte that breaks UTF-8 after characters beyond ASCII read as
// UTF-8 is a damaged UTF-8 file, refused with its line; so is a control character, the mark of
// binary data. A picture or document of a common kind is refused as what it is, and so is a
// file whose topics read only in KOI8-R or the DOS code page 866.
DecodedText decodeText(const QByteArray &bytes);

} // namespace quiz
