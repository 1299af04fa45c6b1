#pragma once

#include "inkwell/shell/documenttext.h"

class BoxTextLoader;
class QPlainTextEdit;

// The source box behind the document session: a long text goes in a slice at a time, and
// reading the text first puts the rest in.
class BoxDocumentText : public DocumentText
{
public:
    BoxDocumentText(QPlainTextEdit *box, BoxTextLoader *loader) : m_box(box), m_loader(loader) {}

    QString text() const override;
    void load(const QString &text) override;
    void replaceAll(const QString &text) override;
    void applyEdits(const QList<TextEdit> &edits) override;
    void clear() override;
    void setCaret(int position) override;
    bool isLoading() const override;

private:
    QPlainTextEdit *m_box;
    BoxTextLoader *m_loader;
};
