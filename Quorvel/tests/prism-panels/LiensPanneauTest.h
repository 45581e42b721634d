#pragma once

// A panel class for the links' table: only its meta-object is read.

#include "Quorvel/prism-panels/PanneauParent.h"

class PanneauLiensEssai : public PanneauParent {
    Q_OBJECT

public slots:
    void Bascule(bool actif) { (void)actif; }
    void Niveau(int niveau) { (void)niveau; }
    void Deux(int a, bool b) { (void)a, (void)b; }
    void Texte(QString const &texte) { (void)texte; }
    void SansParametre() {}
    void Surcharge(int n) { (void)n; }
    void Surcharge(bool n) { (void)n; }

signals:
    void Change(int valeur);
};

// A panel that derives another: the slots of both are its own.
class PanneauLiensDerive : public PanneauLiensEssai {
    Q_OBJECT

public slots:
    void Propre(int n) { (void)n; }
};
