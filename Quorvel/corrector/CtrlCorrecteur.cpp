#include "Quorvel/corrector/CtrlCorrecteur.h"

CtrlCorrecteur::~CtrlCorrecteur() = default;

int CtrlCorrecteur::DonneEtatAnalyseDocument(int) const { return kAnalyse; }

int CtrlCorrecteur::DonneNbDetectionsDocument(FiltrePrisme const &, int) const { return -1; }

unsigned int CtrlCorrecteur::DonneEtatDocument(int) const { return 0; }

std::vector<QString> CtrlCorrecteur::DonneEtiquettesEtatDocument(unsigned int etat) const
{
    if ((etat & kFrancais) && (etat & kAnglais))
        return {QStringLiteral("BL")};
    if (etat & kAnglais)
        return {QStringLiteral("EN")};
    if (etat & kFrancais)
        return {QStringLiteral("FR")};
    if (etat & kLangueInconnue)
        return {QStringLiteral("?")};
    return {};
}
