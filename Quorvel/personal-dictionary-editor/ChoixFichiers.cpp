#include "Quorvel/personal-dictionary-editor/ChoixFichiers.h"

#include <utility>

#include <QFileDialog>

namespace {
RepondeurChoixFichiers &Repondeur()
{
    static RepondeurChoixFichiers repondeur;
    return repondeur;
}
} // namespace

QString ChoisisFichier(QWidget *parent, DemandeChoixFichier const &demande)
{
    if (Repondeur())
        return Repondeur()(parent, demande);
    return demande.enregistrer ? QFileDialog::getSaveFileName(parent, demande.legende, demande.depart, demande.filtre)
                               : QFileDialog::getOpenFileName(parent, demande.legende, demande.depart, demande.filtre);
}

void MetsRepondeurChoixFichiers(RepondeurChoixFichiers repondeur)
{
    Repondeur() = std::move(repondeur);
}
