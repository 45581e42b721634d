#pragma once

// The prism panels' factory: the panel of a prism that has one, made for its
// controller; null for a prism shown by its detections list. The program's
// start-up hands it to the correction zone.

class CtrlCorrecteur;
class Filtre;
class QWidget;

QWidget *CreePanneauPrisme(Filtre const *prisme, CtrlCorrecteur &ctrl, QWidget *parent);
