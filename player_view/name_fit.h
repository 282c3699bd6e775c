// How names fit beside their portraits: one font size for every card, the largest at which every
// name fits on one line but never below a floor that stays readable across a room; at the floor a
// name too long for one line takes a second, and only a name too long for two loses its middle,
// so names that differ only at their end ("Goblin Archer 5", "Goblin Archer 6") stay different.
//
// It measures text only; it draws nothing and reads no roster.
#pragma once

#include <QFont>
#include <QSize>
#include <QStringList>

// The largest pixel size from floor up to ceiling at which every name is at most width wide; the
// floor when none is, and the ceiling when the floor lies above it.
int FitNamePixelSize(const QStringList& names, QFont font, int width, int floor, int ceiling);
// The lines the name is drawn in, within a box of that size in that font: the name whole on one
// line, or whole on two, or elided in its middle on one.
QStringList BreakName(const QString& name, const QFont& font, QSize box);
