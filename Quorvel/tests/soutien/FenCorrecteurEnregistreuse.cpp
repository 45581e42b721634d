/*
 * Plays the corrector's window without showing one: it keeps a text, a state per character, a
 * selection, highlights and an undo stack, and writes the calls it receives to a journal that
 * tests read back. Edits bring their bounds inside the text, then change the text and the states
 * at the same offsets so the two stay aligned. Undo and redo run the recorded operations and then
 * notify the controller. Positions and heights in the margin come from a text layout that is built
 * when first needed and again after the text changes.
 */
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"

#include <stdexcept>

#include "libparlance/prisms/Filtre.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextLayout>
#include <functional>
#include <utility>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/Souligne.h"

namespace soutien_quorvel {

namespace {

// Quotation marks inside the text aren't escaped, so an expected journal line has to be written
// the same way.
QString Cite(UniChaine const &s) { return QLatin1Char('"') + QString(s) + QLatin1Char('"'); }

} // namespace

CommandeUndoCorrection::CommandeUndoCorrection(OperationUndo *op) : operation(op)
{
    // An operation inside a group gets no label of its own, since the stack shows the label of the
    // macro around it.
    if (operation != nullptr && !operation->EstDansGroupe())
        setText(QString(operation->DonneLibelle()));
}

CommandeUndoCorrection::~CommandeUndoCorrection() = default;

void CommandeUndoCorrection::undo()
{
    // Undo and redo both call Execute, so the operation itself must alternate between the two
    // states of the text.
    if (operation != nullptr)
        dernierResultat = operation->Execute();
}

void CommandeUndoCorrection::redo()
{
    // The push's redo: the operation ran before it was recorded.
    if (sauteRetablissement) {
        // Cleared after one skip: a push, an undo and a redo run Execute twice, once for the undo
        // and once for the redo.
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
    // Matches on the beginning of a line, so "SupprimeTexte 3" also finds "SupprimeTexte 30 31",
    // and an empty string finds the first line there is.
    return std::any_of(journal.begin(), journal.end(), [&](QString const &l) { return l.startsWith(debut); });
}

void FenCorrecteurEnregistreuse::MetsSelection(int position, int ancre)
{
    // Both ends are clamped separately and keep their order, so the anchor may lie after the
    // position. In a text of 10 characters, (15, -2) becomes position 10 and anchor 0.
    int const n = static_cast<int>(texte.size());
    selectionPosition = std::clamp(position, 0, n);
    selectionAncre = std::clamp(ancre, 0, n);
}

// Const so that queries can leave a line too. A test that compares the whole journal therefore has
// to expect reads such as DonneTexte among the edits.
void FenCorrecteurEnregistreuse::Note(QString const &ligne) const { journal.append(ligne); }

void FenCorrecteurEnregistreuse::Borne(int &debut, int &fin) const
{
    // The end is settled first because it is the upper limit for the start. With 10 characters,
    // (4, -1) becomes (4, 10), a negative end meaning the end of the text, and (8, 5) becomes the
    // empty interval (5, 5).
    int const n = static_cast<int>(texte.size());
    if (fin < 0 || fin > n)
        fin = n;
    debut = std::clamp(debut, 0, fin);
}

UniChaine FenCorrecteurEnregistreuse::DebuteMacroUndo(UniChaine const &libelle)
{
    Note(QStringLiteral("DebuteMacroUndo ") + Cite(libelle));
    // Follows the number of macros open on the stack, which TermineMacroUndo and VideUndo consult
    // before they touch it. Macros may nest, so this is a count and not a flag.
    ++macros;
    pile.beginMacro(QString(libelle));
    return libelle;
}

void FenCorrecteurEnregistreuse::AjouteOperationUndo(OperationUndo *operation)
{
    Note(QStringLiteral("AjouteOperationUndo ") +
         (operation != nullptr && !operation->EstDansGroupe() ? Cite(operation->DonneLibelle()) : QStringLiteral("-")));
    // The stack owns the command from here and calls its redo before push returns. While a macro
    // is open the command becomes part of it and is undone together with the others.
    pile.push(new CommandeUndoCorrection(operation));
}

void FenCorrecteurEnregistreuse::TermineMacroUndo()
{
    // Noted even when no macro is open, so an unmatched close still shows in the journal.
    Note(QStringLiteral("TermineMacroUndo"));
    // A close without an open macro would break the stack's own count.
    if (macros == 0)
        return;
    --macros;
    pile.endMacro();
}

void FenCorrecteurEnregistreuse::Annule()
{
    Note(QStringLiteral("Annule"));
    // The controller is told after the stack has moved, so it finds the text as the operations
    // left it. It is told even when there was nothing to undo.
    pile.undo();
    if (ctrlCorrecteur != nullptr)
        ctrlCorrecteur->TermineAnnulation();
}

void FenCorrecteurEnregistreuse::Refais()
{
    Note(QStringLiteral("Refais"));
    // Same order as in Annule, with the same closing call: the controller has one way of ending
    // both directions.
    pile.redo();
    if (ctrlCorrecteur != nullptr)
        ctrlCorrecteur->TermineAnnulation();
}

void FenCorrecteurEnregistreuse::AfficheProgression(std::function<bool()> const &tranche)
{
    Note(QStringLiteral("AfficheProgression"));
    ++progressions;
    int n = 0;
    // Runs the whole work before returning, with at least one slice, and stops at the first slice
    // that answers false. The hook gets the number of slices already done: answers of true, true,
    // false give it 0, 1 and 2.
    do {
        if (avantTranche)
            avantTranche(n);
        ++n;
    } while (tranche());
}

void FenCorrecteurEnregistreuse::IncrementeCompteurUndo() { Note(QStringLiteral("IncrementeCompteurUndo")); }

bool FenCorrecteurEnregistreuse::RienAAnnuler() const
{
    Note(QStringLiteral("RienAAnnuler"));
    // QUndoStack answers false to canUndo while a macro is open, so nothing counts as undoable
    // until the macro is closed, even with older commands beneath it. canRedo behaves the same way
    // in PeutRetablir.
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
    // Clearing during a macro would make the stack forget it while the count here still holds it,
    // and the later endMacro would have nothing to close.
    if (macros == 0)
        pile.clear();
}

void FenCorrecteurEnregistreuse::RemplaceIntervalle(int debut, int fin, UniChaine const &nouveau,
                                                    bool commeEditionUtilisateur)
{
    // Written with the arguments as received, before Borne adjusts them and before a possible
    // refusal, so the journal shows what was asked and not what was done.
    Note(QStringLiteral("RemplaceIntervalle %1 %2 %3 %4")
             .arg(debut)
             .arg(fin)
             .arg(Cite(nouveau))
             .arg(int(commeEditionUtilisateur)));
    if (remplacementsARefuser > 0) {
        // Set to 2, it makes the next two replacements throw and lets the third through. The throw
        // comes before any change, so the text and its states stay as they were.
        --remplacementsARefuser;
        throw std::runtime_error("la fenêtre refuse le remplacement");
    }
    Borne(debut, fin);
    // Brings the states to the length of the text before the edit, giving 1 to characters they
    // don't cover yet. Without this, the iterators below could point past the end of the vector.
    etatsTexte.resize(static_cast<std::size_t>(texte.size()), 1);
    etatsTexte.erase(etatsTexte.begin() + debut, etatsTexte.begin() + fin);
    // The length is taken from the QString that goes into the text, so both grow alike: putting
    // "XYZ" over (2, 4) of "abcdef" removes two states and adds three, for the seven characters of
    // "abXYZef".
    etatsTexte.insert(etatsTexte.begin() + debut, static_cast<std::size_t>(QString(nouveau).size()), 1);
    texte.replace(debut, fin - debut, QString(nouveau));
}

void FenCorrecteurEnregistreuse::SupprimeTexte(int debut, int fin)
{
    Note(QStringLiteral("SupprimeTexte %1 %2").arg(debut).arg(fin));
    // With 10 characters, (4, -1) removes the last six. Because the start never exceeds the end
    // after this call, the length given to remove can't be negative.
    Borne(debut, fin);
    etatsTexte.resize(static_cast<std::size_t>(texte.size()), 1);
    etatsTexte.erase(etatsTexte.begin() + debut, etatsTexte.begin() + fin);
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
    // The anchor may be on either side of the position: position 2 with anchor 6 gives characters
    // 2 to 5, as does the reverse.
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
    // The anchor joins the position, so the caret doesn't move.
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
    // A resume without a suspension is noted but can't take the count below zero, which would
    // cancel out the next suspension.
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
    // The whole set of permitted commands is written as one hexadecimal number: a value of 26
    // reads "0x1a". The value itself is kept for tests that look at single commands.
    Note(QStringLiteral("AjusteBoutonsEtMenus 0x%1").arg(static_cast<qulonglong>(commandesPermises), 0, 16));
    commandes = commandesPermises;
}

void FenCorrecteurEnregistreuse::ActualiseListeDetections() { Note(QStringLiteral("ActualiseListeDetections")); }

void FenCorrecteurEnregistreuse::TermineMiseAJourGroupee() { Note(QStringLiteral("TermineMiseAJourGroupee")); }

void FenCorrecteurEnregistreuse::TexteurAttache() { Note(QStringLiteral("TexteurAttache")); }

void FenCorrecteurEnregistreuse::AppliqueReglageAffichage(int reglage)
{
    Note(QStringLiteral("AppliqueReglageAffichage %1").arg(reglage));
}

void FenCorrecteurEnregistreuse::MetsAvantPlan() { Note(QStringLiteral("MetsAvantPlan")); }

void FenCorrecteurEnregistreuse::SelectionnePrisme(Filtre const *prisme)
{
    // A null prism leaves the name empty after the space, which tells it from a call with a real
    // prism. AfficheRegroupement writes its line the same way.
    Note(QStringLiteral("SelectionnePrisme %1").arg(prisme != nullptr ? QString(UniChaine(prisme->ChaineBrute())) : QString()));
}

void FenCorrecteurEnregistreuse::ChoisisPrismeInitial() { Note(QStringLiteral("ChoisisPrismeInitial")); }

CtrlCorrecteur *FenCorrecteurEnregistreuse::DonneCtrlCorrecteur() const
{
    Note(QStringLiteral("DonneCtrlCorrecteur"));
    return ctrlCorrecteur;
}


namespace {

// The separator of the recording window: writes where it was placed and when
// it goes into the window's shared record.
class SeparateurEnregistre : public Separateur {
public:
    // Captures the shared record and a rank instead of the address of an entry, because the vector
    // may move its entries as it grows. The shared pointer also lets a separator outlive the
    // window and still write its end.
    template <class Etats>
    SeparateurEnregistre(std::shared_ptr<Etats> etats, std::size_t rang)
        : retire([etats, rang] { (*etats)[rang].vivant = false; }),
          place([etats, rang](int p) { (*etats)[rang].position = p; })
    {
    }
    // The entry is marked and not erased, so the ranks held by the other separators remain right.
    ~SeparateurEnregistre() override { retire(); }
    // Does nothing, so a separator that was retired but not destroyed still counts as alive in
    // NbSeparateursVivants.
    void Retire() override {}
    bool EstPlace() const override { return estPlace; }
    void MetsPosition(int p)
    {
        estPlace = true;
        place(p);
    }

private:
    std::function<void()> retire;
    std::function<void(int)> place;
    bool estPlace = false;
};

} // namespace

void FenCorrecteurEnregistreuse::RemplaceTexteAttribue(nbk::ChaineNAvecAttributs const &ajout, int genre, int position)
{
    QString const morceau = QString(UniChaine(ajout.Chaine()));
    Note(QStringLiteral("RemplaceTexteAttribue %1 %2 %3").arg(Cite(UniChaine(morceau))).arg(genre).arg(position));
    // Nothing is removed despite the name: the piece is inserted, at the end if the position lies
    // beyond it. "XY" of kind 3 put at 2 in "abcd" gives the states 1 1 3 3 1 1.
    position = std::clamp(position, 0, static_cast<int>(texte.size()));
    etatsTexte.resize(static_cast<std::size_t>(texte.size()), 1);
    texte.insert(position, morceau);
    etatsTexte.insert(etatsTexte.begin() + position, static_cast<std::size_t>(morceau.size()), genre);
}

void FenCorrecteurEnregistreuse::ChangeAttributTexte(int position, int longueur, int genre)
{
    Note(QStringLiteral("ChangeAttributTexte %1 %2 %3").arg(position).arg(longueur).arg(genre));
    // The end is computed before Borne can move the start. Position -2 with length 5 thus ends at
    // 3 and marks characters 0 to 2, not 0 to 4.
    int fin = position + longueur;
    Borne(position, fin);
    etatsTexte.resize(static_cast<std::size_t>(texte.size()), 1);
    std::fill(etatsTexte.begin() + position, etatsTexte.begin() + fin, genre);
}

Separateur *FenCorrecteurEnregistreuse::CreeSeparateur()
{
    Note(QStringLiteral("CreeSeparateur"));
    // The entry is added first, so that the new separator's rank is the last index. The window
    // keeps no pointer to the separator, which belongs to whoever receives it.
    separateurs->push_back({});
    return new SeparateurEnregistre(separateurs, separateurs->size() - 1);
}

Separateur *FenCorrecteurEnregistreuse::InitialiseSeparateur(Separateur *separateur, int position)
{
    Note(QStringLiteral("InitialiseSeparateur %1").arg(position));
    // A null separator, or one of another kind, is handed back without being placed.
    if (auto *s = dynamic_cast<SeparateurEnregistre *>(separateur))
        s->MetsPosition(position);
    return separateur;
}

Souligne *FenCorrecteurEnregistreuse::CreeSouligneIntervalle(AffichageJeton *bloc, int debut, int fin)
{
    // The request is noted even when creeSoulignes is off and the caller gets null. The bounds
    // asked for here aren't stored: BornesSouligne knows an underline only after DeplaceSouligne.
    Note(QStringLiteral("CreeSouligneIntervalle %1 %2").arg(debut).arg(fin));
    // The window's kind starts placed nowhere and retained, as the view's own.
    return creeSoulignes ? new Souligne(bloc, debut, fin, Souligne::kMasque | Souligne::kRetenu) : nullptr;
}

void FenCorrecteurEnregistreuse::DeplaceSouligne(Souligne *souligne, int debut, int fin)
{
    Note(QStringLiteral("DeplaceSouligne %1 %2").arg(debut).arg(fin));
    // A later move replaces the earlier bounds. The pointer serves only as a key and isn't
    // followed, so an entry can remain after its underline is gone.
    bornesSoulignes[souligne] = {debut, fin};
}

void FenCorrecteurEnregistreuse::IntervalleAnalyse(int debut, int fin)
{
    Note(QStringLiteral("IntervalleAnalyse %1 %2").arg(debut).arg(fin));
}

void FenCorrecteurEnregistreuse::AjouteSurlignement(int debut, int fin, CouleurSurlignage const &couleur,
                                                    OptionsSurlignage const &, ElementLDD *element)
{
    Note(QStringLiteral("AjouteSurlignement %1 %2 %3 %4 %5 %6")
             .arg(debut)
             .arg(fin)
             .arg(int(couleur.genre))
             .arg(couleur.rouge)
             .arg(couleur.vert)
             .arg(couleur.bleu));
    // A highlight without colour appears in the journal but isn't stored, so the list holds
    // visible ones only.
    if (couleur.genre != CouleurSurlignage::kAucune)
        surlignements.push_back({debut, fin, couleur, element});
}

void FenCorrecteurEnregistreuse::SurligneIntervalle(int debut, int fin, bool selectif)
{
    Note(QStringLiteral("SurligneIntervalle %1 %2 %3").arg(debut).arg(fin).arg(selectif ? 1 : 0));
    // Takes highlights away and adds none. A start of -1 removes them all, whatever selectif says;
    // otherwise a highlight must lie wholly inside the interval. For (5, 10), 6 to 9 goes and 4 to
    // 7 stays; with selectif, only empty ones such as 7 to 7 go.
    std::erase_if(surlignements, [debut, fin, selectif](Surlignement const &s) {
        if (debut == -1)
            return true;
        if (s.debut < debut || s.fin > fin)
            return false;
        return !selectif || s.debut == s.fin;
    });
}

void FenCorrecteurEnregistreuse::ActualiseMarques(int debut, int fin)
{
    Note(QStringLiteral("ActualiseMarques %1 %2").arg(debut).arg(fin));
}

void FenCorrecteurEnregistreuse::SelectionneIntervalle(int debut, int fin, bool defiler, bool centrer, bool,
                                                       bool avecBloc, int debutBloc, int finBloc, bool)
{
    Note(QStringLiteral("SelectionneIntervalle %1 %2 %3 %4 %5 %6 %7")
             .arg(debut)
             .arg(fin)
             .arg(defiler ? 1 : 0)
             .arg(centrer ? 1 : 0)
             .arg(avecBloc ? 1 : 0)
             .arg(debutBloc)
             .arg(finBloc));
    // The end becomes the position and the start the anchor, so selecting (3, 7) leaves the caret
    // at 7. The two unnamed flags appear nowhere in the journal.
    MetsSelection(fin, debut);
}

void FenCorrecteurEnregistreuse::DonneZoneVisible(int &debut, int &fin) const
{
    // Answers the zone exactly as it was set, without a journal line and without fitting it to the
    // text; DonnePlageVisibleAvecMarge is the one that clamps.
    debut = debutZone;
    fin = finZone;
}

std::vector<std::pair<int, QString>> FenCorrecteurEnregistreuse::Passages() const
{
    std::vector<std::pair<int, QString>> passages;
    for (int i = 0; i < static_cast<int>(texte.size()); ++i) {
        // Characters beyond the stored states count as 1, the value the edits fill in. Neighbours
        // in the same state are joined: "abcd" with states 1 1 3 1 gives (1, "ab"), (3, "c"), (1,
        // "d"). An empty text gives no passage.
        int const etat = static_cast<std::size_t>(i) < etatsTexte.size() ? etatsTexte[static_cast<std::size_t>(i)] : 1;
        if (passages.empty() || passages.back().first != etat)
            passages.emplace_back(etat, QString());
        passages.back().second.append(texte[i]);
    }
    return passages;
}

std::pair<int, int> FenCorrecteurEnregistreuse::BornesSouligne(Souligne const *souligne) const
{
    // (-1, -1) stands for an underline that was never moved.
    auto it = bornesSoulignes.find(souligne);
    return it != bornesSoulignes.end() ? it->second : std::pair<int, int>(-1, -1);
}

std::vector<int> FenCorrecteurEnregistreuse::PositionsSeparateurs() const
{
    std::vector<int> positions;
    // Positions come in order of creation, which needn't be their order in the text.
    for (EtatSeparateur const &e : *separateurs)
        if (e.vivant)
            positions.push_back(e.position);
    return positions;
}

int FenCorrecteurEnregistreuse::NbSeparateursVivants() const { return static_cast<int>(PositionsSeparateurs().size()); }

// ---- Following the current detection ----

void FenAnaDetEnregistreuse::MetsNbAnalyses(int courante, int nombre)
{
    journal.append(QStringLiteral("FenAnaDet MetsNbAnalyses %1 %2").arg(courante).arg(nombre));
}

void FenAnaDetEnregistreuse::SelectionneLigne(int ligne)
{
    journal.append(QStringLiteral("FenAnaDet SelectionneLigne %1").arg(ligne));
}

void FenAnaDetEnregistreuse::DeselectionneLigne() { journal.append(QStringLiteral("FenAnaDet DeselectionneLigne")); }

void FenAnaDetEnregistreuse::AfficheLignes(std::vector<UniChaine> const &nouvelles)
{
    lignes = nouvelles;
    // The journal carries the number of lines only; their content is read from lignes, which holds
    // the latest set.
    journal.append(QStringLiteral("FenAnaDet AfficheLignes %1").arg(lignes.size()));
}

void FenAnaDetEnregistreuse::MetsTexteBas(UniChaine const &texte)
{
    texteBas = texte;
    journal.append(QStringLiteral("FenAnaDet MetsTexteBas \"%1\"").arg(QString(texte)));
}

void FenAnaDetEnregistreuse::ActiveImpression()
{
    impressionActive = true;
    journal.append(QStringLiteral("FenAnaDet ActiveImpression"));
}

void FenAnaDetEnregistreuse::DesactiveImpression()
{
    impressionActive = false;
    journal.append(QStringLiteral("FenAnaDet DesactiveImpression"));
}

void FenAnaDetEnregistreuse::AjouteAnalyseImpression()
{
    ++nbPagesImpression;
    journal.append(QStringLiteral("FenAnaDet AjouteAnalyseImpression"));
}

FenAnaDet *FenCorrecteurEnregistreuse::DonneFenAnalyseDetaillee()
{
    // Built at the first request and kept, so its counters add up over all later requests. It is
    // handed the window's journal, and the "FenAnaDet" at the start of its lines tells them from
    // the window's own.
    if (fenAnalyse == nullptr)
        fenAnalyse = std::make_unique<FenAnaDetEnregistreuse>(journal);
    return fenAnalyse.get();
}

void FenCorrecteurEnregistreuse::RafraichisListeCorrections(ElementLDD *element, bool deploie)
{
    // The journal says only whether there was an element; this pointer tells which one.
    dernierElementMontre = element;
    Note(QStringLiteral("RafraichisListeCorrections %1 %2").arg(element != nullptr ? 1 : 0).arg(deploie ? 1 : 0));
}

void FenCorrecteurEnregistreuse::DonneRangeesSelectionnees(std::vector<RangeeSelectionnee> &rangees) const
{
    // Hands out the rows as MetsListeOuverte took them. The elements aren't read again here, since
    // they may have been destroyed in the meantime.
    rangees = rangeesSelectionnees;
}

void FenCorrecteurEnregistreuse::MetsListeOuverte(bool oui, std::vector<ElementLDD *> selection)
{
    listeOuverte = oui;
    // The rows are alive now: their numbers are taken as a list takes them.
    rangeesSelectionnees.clear();
    // A null element still makes a row, with number 0, so the rows match the given selection one
    // for one.
    for (ElementLDD *e : selection)
        rangeesSelectionnees.push_back({e, e != nullptr ? e->DonneNumeroCreation() : 0});
}

void FenCorrecteurEnregistreuse::MontreIntervalle(int debut, int fin, int mode)
{
    Note(QStringLiteral("MontreIntervalle %1 %2 %3").arg(debut).arg(fin).arg(mode));
}

// ---- The documents filters and the removal of displays ----

void FenCorrecteurEnregistreuse::DebuteChangementPrisme() { Note(QStringLiteral("DebuteChangementPrisme")); }

void FenCorrecteurEnregistreuse::TermineChangementPrisme() { Note(QStringLiteral("TermineChangementPrisme")); }

void FenCorrecteurEnregistreuse::AfficheRegroupement(Filtre const *prisme)
{
    Note(QStringLiteral("AfficheRegroupement %1").arg(prisme != nullptr ? QString(UniChaine(prisme->ChaineBrute())) : QString()));
}

void FenCorrecteurEnregistreuse::DefileVersSelectionListe() { Note(QStringLiteral("DefileVersSelectionListe")); }

void FenCorrecteurEnregistreuse::AfficheListe(bool rechercheLibre)
{
    Note(QStringLiteral("AfficheListe %1").arg(rechercheLibre ? 1 : 0));
}

void FenCorrecteurEnregistreuse::AppliqueRechercheLibre(bool change)
{
    Note(QStringLiteral("AppliqueRechercheLibre %1").arg(change ? 1 : 0));
}

// The test sets one answer for all languages, and the question leaves no journal line.
// AccepteLignePanneau works alike.
bool FenCorrecteurEnregistreuse::AccepteLanguesAffichees(int) const { return accepteLanguesAffichees; }

bool FenCorrecteurEnregistreuse::AccepteLignePanneau(Filtre const *, int) const { return accepteLignesPanneaux; }

void FenCorrecteurEnregistreuse::MontreZonesDeTravail(bool montrer)
{
    Note(QStringLiteral("MontreZonesDeTravail %1").arg(montrer ? 1 : 0));
}

void FenCorrecteurEnregistreuse::ArreteMinuterieTexte() { Note(QStringLiteral("ArreteMinuterieTexte")); }

// ---- The statistics and the documents list ----

void FenCorrecteurEnregistreuse::MetsFiltreVueMultiDoc(UniChaine const &principal, UniChaine const &phrases,
                                                       UniChaine const &mots, UniChaine const &caracteres)
{
    // Kept as four separate texts for direct comparison, while the journal line joins them with
    // bars, as in "a|b|c|d".
    textesStatistiques = QStringList{QString(principal), QString(phrases), QString(mots), QString(caracteres)};
    Note(QStringLiteral("MetsFiltreVueMultiDoc ") + textesStatistiques.join(u'|'));
}

void FenCorrecteurEnregistreuse::ActualiseBarreStats() { Note(QStringLiteral("ActualiseBarreStats")); }

void FenCorrecteurEnregistreuse::MetsLangueDuPanneau(bool parLangue, int langue)
{
    Note(QStringLiteral("MetsLangueDuPanneau %1 %2").arg(parLangue ? 1 : 0).arg(langue));
}

void FenCorrecteurEnregistreuse::SelectionneDocument(int document)
{
    Note(QStringLiteral("SelectionneDocument %1").arg(document));
}

void FenCorrecteurEnregistreuse::ActualiseOnglet() { Note(QStringLiteral("ActualiseOnglet")); }

// ---- What the corrector's commands ask ----

void FenCorrecteurEnregistreuse::AffichePropositionsLexicales() { Note(QStringLiteral("AffichePropositionsLexicales")); }

void FenCorrecteurEnregistreuse::AffichePropositionsSynonymes() { Note(QStringLiteral("AffichePropositionsSynonymes")); }

void FenCorrecteurEnregistreuse::CopieToutLeTexte() { Note(QStringLiteral("CopieToutLeTexte")); }
void FenCorrecteurEnregistreuse::MetsTexteEtat(UniChaine const &texte)
{
    texteEtat = QString(texte);
    Note(QStringLiteral("MetsTexteEtat ") + Cite(texte));
}
void FenCorrecteurEnregistreuse::InitialisePourTexteur() { Note(QStringLiteral("InitialisePourTexteur")); }
void FenCorrecteurEnregistreuse::InitialisePourTexteurPremiereFois()
{
    Note(QStringLiteral("InitialisePourTexteurPremiereFois"));
}
void FenCorrecteurEnregistreuse::DemandeQuitterApplication(bool oui)
{
    Note(QStringLiteral("DemandeQuitterApplication %1").arg(int(oui)));
}
void FenCorrecteurEnregistreuse::TexteurDesactive() { Note(QStringLiteral("TexteurDesactive")); }

// Closing is only recorded: the text, the undo stack and the journal can still be read afterwards.
void FenCorrecteurEnregistreuse::Ferme() { Note(QStringLiteral("Ferme")); }

// ---- The correction bubble ----

Tooltip *FenCorrecteurEnregistreuse::CreeInfobulle()
{
    Note(QStringLiteral("CreeInfobulle"));
    // One bubble serves all requests and belongs to the window; the journal still shows how often
    // it was asked for.
    if (!infobulle)
        infobulle = std::make_unique<TooltipEnregistreur>();
    return infobulle.get();
}

void FenCorrecteurEnregistreuse::ActualiseVisibiliteInfobulle(bool montrer)
{
    Note(QStringLiteral("ActualiseVisibiliteInfobulle %1").arg(montrer ? 1 : 0));
}

void FenCorrecteurEnregistreuse::MontreSelection(bool montrer)
{
    Note(QStringLiteral("MontreSelection %1").arg(montrer ? 1 : 0));
}

// ---- The margin ----

QTextDocument const &FenCorrecteurEnregistreuse::MiseEnPage() const
{
    // Only a change of text triggers a new layout here, so a change of width takes effect only if
    // miseEnPage is dropped as well.
    if (miseEnPage == nullptr || texteMisEnPage != texte) {
        miseEnPage = std::make_unique<QTextDocument>();
        QFont police(QStringLiteral("DejaVu Sans"));
        police.setPixelSize(kTaillePoliceMiseEnPage);
        // Without font merging, Qt doesn't borrow glyphs from other fonts, whose different heights
        // would shift the lines from one machine to another.
        police.setStyleHint(QFont::SansSerif, QFont::NoFontMerging);
        miseEnPage->setDefaultFont(police);
        // QTextDocument has a margin by default; at zero, the first line starts at height 0 and
        // the text gets the full width.
        miseEnPage->setDocumentMargin(0);
        miseEnPage->setTextWidth(largeurMiseEnPage);
        // Paragraph marks of any kind are one character each, as in the window.
        QString vue = texte;
        vue.replace(QChar(u'\r'), QChar(u'\n'));
        miseEnPage->setPlainText(vue);
        // Lays the whole text out now: the lines exist only once laid out.
        miseEnPage->documentLayout()->documentSize();
        // The original text is stored, not the converted one, because the test above compares with
        // the original. A text containing '\r' would otherwise be laid out again at each call.
        texteMisEnPage = texte;
    }
    return *miseEnPage;
}

void FenCorrecteurEnregistreuse::DonnePlageVisibleAvecMarge(int &debut, int &fin) const
{
    // The start is clamped first, as it is the lower limit for the end. A zone of 5 to 100 in a
    // text of 20 characters becomes 5 to 20.
    debut = std::clamp(debutZone, 0, static_cast<int>(texte.size()));
    fin = std::clamp(finZone, debut, static_cast<int>(texte.size()));
}

std::pair<int, int> FenCorrecteurEnregistreuse::DonnePointPourPosition(int position) const
{
    // A position equal to the length is accepted: it is the caret's place after the last
    // character.
    if (position < 0 || position > texte.size())
        return {-1, -1};
    QTextDocument const &document = MiseEnPage();
    QTextBlock const bloc = document.findBlock(position);
    if (!bloc.isValid() || bloc.layout() == nullptr)
        return {-1, -1};
    QTextLayout const *disposition = bloc.layout();
    QTextLine const ligne = disposition->lineForTextPosition(position - bloc.position());
    // When no line claims the position, the block's last line is used. The max keeps the index
    // from becoming -1 in a block without lines, where lineAt gives an invalid line and the answer
    // is (-1, -1).
    QTextLine const retenue = ligne.isValid() ? ligne : disposition->lineAt(std::max(disposition->lineCount() - 1, 0));
    if (!retenue.isValid())
        return {-1, -1};
    // A line's y counts from the top of its block, so the block's own top is added. A block at 30
    // with a line at 15 of height 15.13 gives (45, 60) after rounding.
    qreal const haut = document.documentLayout()->blockBoundingRect(bloc).top() + retenue.y();
    return {qRound(haut), qRound(haut + retenue.height())};
}

bool FenCorrecteurEnregistreuse::LigneA(int y, QTextBlock &trouve, int &noLigne) const
{
    QTextDocument const &document = MiseEnPage();
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next()) {
        qreal const hautBloc = document.documentLayout()->blockBoundingRect(bloc).top();
        QTextLayout const *disposition = bloc.layout();
        if (disposition == nullptr)
            continue;
        for (int i = 0; i < disposition->lineCount(); ++i) {
            QTextLine const ligne = disposition->lineAt(i);
            // Rounded like the heights in DonnePointPourPosition, so a height given there is found
            // again here. The bottom is excluded: with lines at 0 to 15 and 15 to 30, pixel 15
            // belongs to the second. If no line holds the pixel, the two outputs aren't touched.
            int const haut = qRound(hautBloc + ligne.y());
            int const bas = qRound(hautBloc + ligne.y() + ligne.height());
            if (y >= haut && y < bas) {
                trouve = bloc;
                noLigne = i;
                return true;
            }
        }
    }
    return false;
}

std::pair<int, int> FenCorrecteurEnregistreuse::DonnePositionPourPoint(std::pair<int, int> const &hauteurs) const
{
    // Answers whole lines, so going from a position to its heights and back widens it to its line.
    // With lines of 15 pixels, {0, 15} looks up pixels 0 and 14 and gives the first line; {0, 16}
    // takes in the second.
    QTextBlock blocHaut, blocBas;
    int ligneHaut = 0, ligneBas = 0;
    // The bottom of a stretch is excluded: a segment [haut, bas) ends on the
    // line above its bottom pixel.
    int const bas = hauteurs.second > hauteurs.first ? hauteurs.second - 1 : hauteurs.second;
    // Both ends must fall on a line; a stretch that runs past the last line gives (-1, -1), not a
    // shortened range.
    if (!LigneA(hauteurs.first, blocHaut, ligneHaut) || !LigneA(bas, blocBas, ligneBas))
        return {-1, -1};
    QTextLine const haut = blocHaut.layout()->lineAt(ligneHaut);
    QTextLine const fin = blocBas.layout()->lineAt(ligneBas);
    // Line offsets count from the start of their block, hence the added block position: a block at
    // 10 with a line starting at 4 and 6 characters long ends at 20. The paragraph mark isn't part
    // of the line's length.
    return {blocHaut.position() + haut.textStart(), blocBas.position() + fin.textStart() + fin.textLength()};
}

// ---- Clicks, keys and the detections list ----

// ---- The bubble's links ----

void FenCorrecteurEnregistreuse::ActualiseBarreFavorisEtBoutons() { Note(QStringLiteral("ActualiseBarreFavorisEtBoutons")); }

void FenCorrecteurEnregistreuse::AjouteAuxFavoris(std::shared_ptr<Favori> const &favori, eLangue langue)
{
    // A null favourite is noted with an empty headword instead of being followed.
    QString const vedette = favori != nullptr ? QString(favori->DonneVedette()) : QString();
    Note(QStringLiteral("AjouteAuxFavoris \"%1\" %2").arg(vedette).arg(static_cast<int>(langue)));
}

// ---- The margin walk and the detailed analysis ----

void FenAnaDetEnregistreuse::MetsEntete(UniChaine const &texte, bool drapeau)
{
    // The latest heading is kept apart from the journal, but the flag can be read only from the
    // line.
    entete = texte;
    journal.append(QStringLiteral("FenAnaDet MetsEntete \"%1\" %2").arg(QString(texte)).arg(drapeau ? 1 : 0));
}

void FenAnaDetEnregistreuse::MetsActive(bool oui)
{
    active = oui;
    journal.append(QStringLiteral("FenAnaDet MetsActive %1").arg(oui ? 1 : 0));
}

void FenAnaDetEnregistreuse::Montre()
{
    // Counts requests to show, including repeated ones while the window is already shown.
    ++nbMontrages;
    journal.append(QStringLiteral("FenAnaDet Montre"));
}

// ---- Rephrasing ----

// ---- The deferred update ----

void FenCorrecteurEnregistreuse::DemandeMiseAJourDifferee() { Note(QStringLiteral("DemandeMiseAJourDifferee")); }

} // namespace soutien_quorvel
