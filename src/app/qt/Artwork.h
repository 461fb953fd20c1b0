#pragma once
// The program's own pictures, drawn rather than stored: the application icon
// and the splash picture (a horizontal sundial with its gnomon and hour lines).
#include <QIcon>
#include <QPixmap>

QPixmap drawSundialPicture(int size, bool withShadow = true);
QIcon applicationIcon();
