#include "webform.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {
const QString kCaption = QStringLiteral("IE PreView");
}

webform::webform(QWidget *mainWindow) : QWidget(nullptr), m_browser(new QWebEngineView(this))
{
    setWindowTitle(kCaption);
    if (mainWindow) {
        setWindowIcon(mainWindow->windowIcon());
        move(mainWindow->x() + mainWindow->width(), mainWindow->y());
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void webform::Navigate(const QString &path)
{
    m_browser->load(QUrl::fromLocalFile(path));
}

void webform::Refresh()
{
    m_browser->reload();
}
