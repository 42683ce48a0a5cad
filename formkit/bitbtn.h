// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A push button whose kind selects a glyph and a default caption.
#pragma once

#include <QPushButton>

namespace formkit {

enum TBitBtnKind {
    bkCustom,
    bkHelp,
    bkRetry,
    bkAbort,
    bkYes,
    bkClose,
};

class TBitBtn : public QPushButton
{
public:
    explicit TBitBtn(QWidget *parent = nullptr);

    TBitBtnKind kind() const { return m_kind; }
    // Replaces the glyph and the caption with the kind's own; a bkClose button closes its window.
    void setKind(TBitBtnKind kind);

    static QString defaultCaption(TBitBtnKind kind);

private:
    TBitBtnKind m_kind = bkCustom;
};

} // namespace formkit
