#pragma once

#include "common/codec.h"

#include <QString>

class QMainWindow;

// An encoding as a menu item offers it.
struct EncodingItem
{
    TextEncoding encoding;
    const char *caption;
};

// The items of "文字コードを指定して開き直す" and of "文字コードの変換", in menu order.
inline constexpr EncodingItem kReopenEncodings[] = {{TextEncoding::Cp932, "Shift_JIS"},
                                                    {TextEncoding::Utf8, "UTF-8"},
                                                    {TextEncoding::EucJp, "EUC-JP"},
                                                    {TextEncoding::Iso2022Jp, "ISO-2022-JP"}};
inline constexpr EncodingItem kConvertEncodings[] = {{TextEncoding::Utf8, "UTF-8"},
                                                     {TextEncoding::Utf8WithBom, "UTF-8 (BOM)"},
                                                     {TextEncoding::Cp932, "Shift_JIS"},
                                                     {TextEncoding::EucJp, "EUC-JP"}};

// Builds the main window's menu bar from one table: each menu and submenu, each command with its
// design name (Names::) as objectName, caption and keys. A command is created disabled unless the
// table says otherwise; whoever wires it enables it. Alt + a letter opens a menu whose caption
// shows no letter.
void BuildMainMenus(QMainWindow &window);
