#pragma once

#include <QWidget>

// The dictionary editor's window.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);
};
