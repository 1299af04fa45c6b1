#pragma once

class QApplication;

// Loads Qt's own Japanese translations and a CJK font fallback whatever the system locale is,
// so standard buttons read "はい", "いいえ", "キャンセル" and the file and colour dialogs speak
// Japanese. Call once, after the application object exists.
void InstallJapaneseUi(QApplication &app);
