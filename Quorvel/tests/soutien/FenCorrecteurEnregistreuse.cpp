#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"

#include <algorithm>
#include <utility>

#include "Quorvel/corrector/CtrlCorrecteur.h"

namespace soutien_quorvel {

namespace {

QString Cite(UniChaine const &s) { return QLatin1Char('"') + QString(s) + QLatin1Char('"'); }

} // namespace

CommandeUndoCorrection::CommandeUndoCorrection(OperationUndo *op) : operation(op)
{
    if (operation != nullptr && !operation->EstDansGroupe())
        setText(QString(operation->DonneLibelle()));
}

CommandeUndoCorrection::~CommandeUndoCorrection() = default;

void CommandeUndoCorrection::undo()
{
    if (operation != nullptr)
        dernierResultat = operation->Execute();
}

void CommandeUndoCorrection::redo()
{
    // The push's redo: the operation ran before it was recorded.
    if (sauteRetablissement) {
        sauteRetablissement = false;
        return;
    }
    if (operation != nullptr)
        dernierResultat = operation->Execute();
}

FenCorrecteurEnregistreuse::FenCorrecteurEnregistreuse(QString texteInitial) : texte(std::move(texteInitial)) {}

FenCorrecteurEnregistreuse::~FenCorrecteurEnregistreuse() = default;

bool FenCorrecteurEnregistreuse::ARecu(QString const &debut) const
{
    return std::any_of(journal.begin(), journal.end(), [&](QString const &l) { return l.startsWith(debut); });
}

void FenCorrecteurEnregistreuse::MetsSelection(int position, int ancre)
{
    int const n = static_cast<int>(texte.size());
    selectionPosition = std::clamp(position, 0, n);
    selectionAncre = std::clamp(ancre, 0, n);
}

void FenCorrecteurEnregistreuse::Note(QString const &ligne) const { journal.append(ligne); }

void FenCorrecteurEnregistreuse::Borne(int &debut, int &fin) const
{
    int const n = static_cast<int>(texte.size());
    if (fin < 0 || fin > n)
        fin = n;
    debut = std::clamp(debut, 0, fin);
}

UniChaine FenCorrecteurEnregistreuse::DebuteMacroUndo(UniChaine const &libelle)
{
    Note(QStringLiteral("DebuteMacroUndo ") + Cite(libelle));
    ++macros;
    pile.beginMacro(QString(libelle));
    return libelle;
}

void FenCorrecteurEnregistreuse::AjouteOperationUndo(OperationUndo *operation)
{
    Note(QStringLiteral("AjouteOperationUndo ") +
         (operation != nullptr && !operation->EstDansGroupe() ? Cite(operation->DonneLibelle()) : QStringLiteral("-")));
    pile.push(new CommandeUndoCorrection(operation));
}

void FenCorrecteurEnregistreuse::TermineMacroUndo()
{
    Note(QStringLiteral("TermineMacroUndo"));
    // A close without an open macro would break the stack's own count.
    if (macros == 0)
        return;
    --macros;
    pile.endMacro();
}

void FenCorrecteurEnregistreuse::IncrementeCompteurUndo() { Note(QStringLiteral("IncrementeCompteurUndo")); }

bool FenCorrecteurEnregistreuse::RienAAnnuler() const
{
    Note(QStringLiteral("RienAAnnuler"));
    return !pile.canUndo();
}

bool FenCorrecteurEnregistreuse::PeutRetablir() const
{
    Note(QStringLiteral("PeutRetablir"));
    return pile.canRedo();
}

void FenCorrecteurEnregistreuse::VideUndo()
{
    Note(QStringLiteral("VideUndo"));
    if (macros == 0)
        pile.clear();
}

void FenCorrecteurEnregistreuse::RemplaceIntervalle(int debut, int fin, UniChaine const &nouveau,
                                                    bool commeEditionUtilisateur)
{
    Note(QStringLiteral("RemplaceIntervalle %1 %2 %3 %4")
             .arg(debut)
             .arg(fin)
             .arg(Cite(nouveau))
             .arg(int(commeEditionUtilisateur)));
    Borne(debut, fin);
    texte.replace(debut, fin - debut, QString(nouveau));
}

void FenCorrecteurEnregistreuse::SupprimeTexte(int debut, int fin)
{
    Note(QStringLiteral("SupprimeTexte %1 %2").arg(debut).arg(fin));
    Borne(debut, fin);
    texte.remove(debut, fin - debut);
}

UniChaine FenCorrecteurEnregistreuse::DonneTexte(int debut, int fin) const
{
    Note(QStringLiteral("DonneTexte %1 %2").arg(debut).arg(fin));
    Borne(debut, fin);
    return UniChaine(texte.mid(debut, fin - debut));
}

UniChaine FenCorrecteurEnregistreuse::DonneToutLeTexte() const
{
    Note(QStringLiteral("DonneToutLeTexte"));
    return UniChaine(texte);
}

int FenCorrecteurEnregistreuse::DonneLongueurTexte() const
{
    Note(QStringLiteral("DonneLongueurTexte"));
    return static_cast<int>(texte.size());
}

UniChaine FenCorrecteurEnregistreuse::DonneTexteSelectionne() const
{
    Note(QStringLiteral("DonneTexteSelectionne"));
    int const debut = std::min(selectionPosition, selectionAncre);
    int const fin = std::max(selectionPosition, selectionAncre);
    return UniChaine(texte.mid(debut, fin - debut));
}

void FenCorrecteurEnregistreuse::DonneSelection(int &position, int &ancre) const
{
    Note(QStringLiteral("DonneSelection"));
    position = selectionPosition;
    ancre = selectionAncre;
}

void FenCorrecteurEnregistreuse::DeselectionneTexte()
{
    Note(QStringLiteral("DeselectionneTexte"));
    selectionAncre = selectionPosition;
}

void FenCorrecteurEnregistreuse::MetsLectureSeule(bool oui)
{
    Note(QStringLiteral("MetsLectureSeule %1").arg(int(oui)));
    lectureSeule = oui;
}

void FenCorrecteurEnregistreuse::SuspendsMisesAJourTexte()
{
    Note(QStringLiteral("SuspendsMisesAJourTexte"));
    ++suspensions;
}

void FenCorrecteurEnregistreuse::ReprendsMisesAJourTexte()
{
    Note(QStringLiteral("ReprendsMisesAJourTexte"));
    if (suspensions > 0)
        --suspensions;
}

void FenCorrecteurEnregistreuse::DonneFocusTexte() { Note(QStringLiteral("DonneFocusTexte")); }

void FenCorrecteurEnregistreuse::MetsTitre(UniChaine const &titre) { Note(QStringLiteral("MetsTitre ") + Cite(titre)); }

bool FenCorrecteurEnregistreuse::EstVisible() const
{
    Note(QStringLiteral("EstVisible"));
    return visible;
}

void FenCorrecteurEnregistreuse::DesactiveImpression() { Note(QStringLiteral("DesactiveImpression")); }

void FenCorrecteurEnregistreuse::AjusteBoutonsEtMenus(eCommandesCorrecteur commandesPermises)
{
    Note(QStringLiteral("AjusteBoutonsEtMenus 0x%1").arg(static_cast<qulonglong>(commandesPermises), 0, 16));
    commandes = commandesPermises;
}

void FenCorrecteurEnregistreuse::ActualiseListeDetections() { Note(QStringLiteral("ActualiseListeDetections")); }

void FenCorrecteurEnregistreuse::TermineMiseAJourGroupee() { Note(QStringLiteral("TermineMiseAJourGroupee")); }

void FenCorrecteurEnregistreuse::TexteurAttache() { Note(QStringLiteral("TexteurAttache")); }

CtrlCorrecteur *FenCorrecteurEnregistreuse::DonneCtrlCorrecteur() const
{
    Note(QStringLiteral("DonneCtrlCorrecteur"));
    return ctrlCorrecteur;
}

} // namespace soutien_quorvel
