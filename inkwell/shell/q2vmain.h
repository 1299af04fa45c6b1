#pragma once

#include <QMainWindow>

// The main window: the one open document and the commands on it.
class Q2Vmain : public QMainWindow
{
    Q_OBJECT
public:
    explicit Q2Vmain(QWidget *parent = nullptr);
};
