/*
 * Lets the corrector read and edit one document through the text-zone interface, by passing
 * positions and text straight on to the DTexteDocument it owns. Both ways of replacing text end in
 * RemplaceIntervalle, while a selection goes out as a signal of the agent.
 */
#include "Quorvel/corrector/ZoneMultiDocument.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QThread>

#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/shell-windows/DTexteDocument.h"

void ZoneMultiDocument::SupprimeDocument::operator()(DTexteDocument *d) const
{
    DTexteDocument::DetruisSurSonFil(d);
}

ZoneMultiDocument::ZoneMultiDocument(std::unique_ptr<DTexteDocument> d, TexteurMultiDocument *a)
    : document(d.release()), agent(a)
{
}

ZoneMultiDocument::~ZoneMultiDocument() = default;

UniChaine ZoneMultiDocument::DonneIdentifiant() const
{
    return UniChaine(QFileInfo(QString(document->DonneFichier())).absoluteFilePath());
}

TexteZone ZoneMultiDocument::DonneTexteAvecAttributs() const { return TexteZone(nbk::ChaineN(document->DonneTexte())); }

uint32_t ZoneMultiDocument::DonneLongueur() const { return static_cast<uint32_t>(document->DonneTexte().size()); }

bool ZoneMultiDocument::AppliqueCorrection(int, int, int, UniChaine const &texteContexte, int debutContexte,
                                           int finContexte, bool)
{
    // A read-only document answers false before its text is compared, so even a matching context
    // is refused.
    if (document->EstLectureSeule())
        return false;
    return document->TexteEntreEst(debutContexte, finContexte, texteContexte);
}

void ZoneMultiDocument::SelectionneIntervalle(int debut, int fin)
{
    // The QPointer reads as null once the agent has been destroyed, and the selection is then
    // dropped.
    if (agent)
        emit agent->SignalSelectionneIntervalle(debut, fin);
}

bool ZoneMultiDocument::CorrigeAvecContexte(int debut, int fin, UniChaine const &nouveauTexte, UniChaine const &,
                                            int, int, bool)
{
    return RemplaceIntervalle(debut, fin, nouveauTexte);
}

bool ZoneMultiDocument::RemplaceIntervalle(int debut, int fin, UniChaine const &texte)
{
    return document->RemplaceTexte(debut, fin, texte);
}
