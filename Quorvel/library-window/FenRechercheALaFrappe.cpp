/*
 * Shows a drop-down list under a search field and turns a click or a key on a row into a signal,
 * without taking the keyboard from the field. MetsResultats receives the answers for a text and
 * rebuilds the rows, AfficheA places and shows them, and TraiteTouche and ChoisisLigne handle the
 * choice. The search mode is held as an operator, mirrored by the selector and the three pattern
 * buttons and stored in the library controller when there is one. Answers may come late, so a
 * choice made on rows of an older text waits in texteEnAttente until the results of the field's
 * text arrive.
 */
#include "Quorvel/library-window/FenRechercheALaFrappe.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include <QApplication>
#include <QListView>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlOuvrages.h"
#include "Quorvel/dictionaries/CtrlRecherche.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/style/DStyleProxy.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "Quorvel/library-window/CompleteurAvanceeItemDelegate.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OperateurCritereMot.h"

namespace {

QString Traduis(std::string_view texte) { return QString(UniChaine(TraduisTexteQuorvel(texte))); }

// The operators of the three patterns of "Contient", in the buttons' order.
constexpr int kOperateursMotifs[3] = {rechercheavancee::kCommenceParExclusif, rechercheavancee::kContientExclusif,
                                      rechercheavancee::kTermineParExclusif};

// The chain the mode keys walk, left to right.
constexpr int kChaineOperateurs[5] = {rechercheavancee::kCorrespond, rechercheavancee::kCommenceParExclusif,
                                      rechercheavancee::kContientExclusif, rechercheavancee::kTermineParExclusif,
                                      rechercheavancee::kAnagramme};

// A criterion searches the plain form of the list's operators.
rechercheavancee::eOperateurCritereMot FormeSimple(int operateur)
{
    using namespace rechercheavancee;
    // The exclusive forms exist for the list's own modes; the other operators, such as the
    // anagram, pass through unchanged.
    switch (operateur) {
    case kCommenceParExclusif: return kCommencePar;
    case kContientExclusif: return kContient;
    case kTermineParExclusif: return kTerminePar;
    default: return static_cast<eOperateurCritereMot>(operateur);
    }
}

// An operator the list has no mode for (a stored value of another version,
// a damaged setting) reads as "Correspond".
int OperateurConnu(int operateur)
{
    // The key chain doubles as the list of known operators: one missing from it would not be
    // restored from the controller.
    for (int o : kChaineOperateurs)
        if (o == operateur)
            return o;
    return rechercheavancee::kCorrespond;
}

// The answer is French when the mask holds the French bit and no other. A mask with both
// languages, or no mask at all, reads as English.
eLangue LangueDesOptions(InterfaceRovavo::OptionProposition const &options)
{
    uint64_t const *const bits = options.options.DonneValeur(rdico::BitsLanguesActives);
    return bits && *bits == (uint64_t{1} << static_cast<int>(eLangue::Francais)) ? eLangue::Francais : eLangue::Anglais;
}

} // namespace

FenRechercheALaFrappe::FenRechercheALaFrappe(ContextePerso const *contexte, QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint), contexte(contexte), vue(new QListView(this)),
      modele(new QStandardItemModel(this))
{
    // The field keeps the focus while the user types: the list is shown
    // without being activated and never takes the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The same policy is repeated below on the selector, its buttons, the patterns and the view: a
    // single child that accepted focus would take it from the field at a click.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setObjectName(QStringLiteral("RechercheALaFrappe"));
    setAccessibleName(Traduis("Recherche à la frappe"));
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(1, 1, 1, 1);
    disposition->setSpacing(0);

    cadreMode = new QFrame(this);
    cadreMode->setObjectName(QStringLiteral("FrameRechercheALaFrappe"));
    cadreMode->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cadreMode->setContentsMargins(0, 4, 0, 4);
    auto *dispositionMode = new QHBoxLayout(cadreMode);
    dispositionMode->setContentsMargins(0, 0, 0, 0);
    std::vector<DControleBoutonsExclusifs::InfosBouton> infos;
    for (auto const &[libelle, identifiant] : {std::pair{"Correspond", kModeCorrespond}, std::pair{"Contient", kModeContient},
                                              std::pair{"Anagrammes", kModeAnagrammes}}) {
        DControleBoutonsExclusifs::InfosBouton b;
        b.etiquette = UniChaine(Traduis(libelle));
        b.identifiant = QVariant(identifiant);
        b.barreEnBas = true;
        b.couleurBarre = palette().color(QPalette::Highlight);
        infos.push_back(std::move(b));
    }
    selecteurMode = new DControleBoutonsExclusifs(std::move(infos), QVariant(int(kModeCorrespond)), font(), cadreMode);
    selecteurMode->setFocusPolicy(Qt::NoFocus);
    for (QAbstractButton *b : selecteurMode->DonneBoutons())
        b->setFocusPolicy(Qt::NoFocus);
    dispositionMode->addWidget(selecteurMode);
    // The toggled state is ignored: PriseChangeMode asks the selector which button is checked.
    connect(selecteurMode, &DControleBoutonsExclusifs::toggled, this, [this](bool) { PriseChangeMode(); });

    cadreMotifs = new QFrame(this);
    cadreMotifs->setObjectName(QStringLiteral("SousFrameRechercheALaFrappe"));
    cadreMotifs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *dispositionMotifs = new QHBoxLayout(cadreMotifs);
    dispositionMotifs->setContentsMargins(0, 0, 0, 0);
    // The dash stands for the free part of the word: begins with, contains, ends with. The order
    // must match kOperateursMotifs, as the index of a button selects its operator.
    char const *const textesMotifs[3] = {"abc\u2013", "\u2013abc\u2013", "\u2013abc"};
    for (int i = 0; i < 3; ++i) {
        motifs[i] = new QRadioButton(QString::fromUtf8(textesMotifs[i]), cadreMotifs);
        motifs[i]->setObjectName(QStringLiteral("SousBoutonRechercheALaFrappe"));
        motifs[i]->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Minimum);
        motifs[i]->setFocusPolicy(Qt::NoFocus);
        motifs[i]->setProperty(DStyleProxy::DonneNomAttributPourStyle(), 1);
        dispositionMotifs->addWidget(motifs[i]);
        // clicked fires for the user's clicks and not for setChecked, so showing an operator does
        // not come back through the pattern buttons.
        connect(motifs[i], &QRadioButton::clicked, this, &FenRechercheALaFrappe::PriseChangeMode);
    }
    dispositionMotifs->addStretch(1);
    motifs[kMotifMilieu]->setChecked(true);
    cadreMotifs->hide();
    // This call comes after the selector, the patterns and the view exist, since it checks the
    // first, sets the fonts of the second and reads the font of the third.
    MontreOperateur(rechercheavancee::kCorrespond);

    disposition->addWidget(cadreMode);
    disposition->addWidget(cadreMotifs);
    disposition->addSpacing(3);
    disposition->addWidget(vue);
    vue->setFocusPolicy(Qt::NoFocus);
    vue->setModel(modele);
    // The view does not take ownership of a delegate it is given; its parent is what deletes it.
    vue->setItemDelegate(new CompleteurAvanceeItemDelegate(vue));
    vue->setSelectionMode(QAbstractItemView::SingleSelection);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vue->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    vue->setMouseTracking(true);
    connect(vue, &QListView::clicked, this, [this](QModelIndex const &index) { ChoisisLigne(index.row()); });
}

FenRechercheALaFrappe::~FenRechercheALaFrappe() = default;

// The stored mode is shown through MontreOperateur and not MetsOperateur, so that attaching a
// controller neither writes the mode back nor emits a signal. A null controller brings the list
// back to "Correspond".
void FenRechercheALaFrappe::MetsCtrlBibliotheque(CtrlBibliotheque *c)
{
    ctrlBibliotheque = c;
    MontreOperateur(c ? OperateurConnu(c->DonneModeRechercheALaFrappe()) : rechercheavancee::kCorrespond);
}

QRadioButton *FenRechercheALaFrappe::DonneBoutonMotif(int motif) const
{
    return motif >= 0 && motif < 3 ? motifs[motif] : nullptr;
}

// The middle pattern stands in if no button is checked, so the result can index kOperateursMotifs
// directly.
int FenRechercheALaFrappe::DonneMotif() const
{
    for (int i = 0; i < 3; ++i)
        if (motifs[i]->isChecked())
            return i;
    return kMotifMilieu;
}

// The pattern counts in the "Contient" mode alone: with the third pattern checked, that mode gives
// kTermineParExclusif, while the anagram mode ignores the pattern.
int FenRechercheALaFrappe::DonneOperateur() const
{
    switch (mode) {
    case kModeContient: return kOperateursMotifs[DonneMotif()];
    case kModeAnagrammes: return rechercheavancee::kAnagramme;
    default: return rechercheavancee::kCorrespond;
    }
}

// Display alone: the mode, the buttons and the fonts are set from the operator, while storing and
// signalling belong to MetsOperateur. An operator that is neither a pattern nor the anagram shows
// as "Correspond".
void FenRechercheALaFrappe::MontreOperateur(int operateur)
{
    // The selector's toggles come back to PriseChangeMode: they must not
    // store the half-made state.
    bool const avant = changementEnCours;
    // The former value is put back at the end instead of false, so that a call made inside another
    // change does not lift the outer guard.
    changementEnCours = true;
    int motif = -1;
    for (int i = 0; i < 3; ++i)
        if (kOperateursMotifs[i] == operateur)
            motif = i;
    // The mode follows from the operator's place among the patterns: kTermineParExclusif is at
    // index 2, hence "Contient" with the third button checked.
    mode = operateur == rechercheavancee::kAnagramme ? kModeAnagrammes : motif >= 0 ? kModeContient : kModeCorrespond;
    selecteurMode->MetsCochay(QVariant(mode), true);
    // Outside "Contient" the checked pattern is left alone, and the user finds it again on coming
    // back to that mode.
    if (motif >= 0)
        motifs[motif]->setChecked(true);
    QFont normale = vue->font();
    QFont grasse = normale;
    grasse.setBold(true);
    for (QRadioButton *b : motifs)
        b->setFont(b->isChecked() ? grasse : normale);
    // isVisibleTo tells whether the mode frame would show along with the list, so the test also
    // works while the list is hidden. If a token has hidden the mode frame, the patterns stay
    // hidden too.
    cadreMotifs->setVisible(mode == kModeContient && cadreMode->isVisibleTo(this));
    changementEnCours = avant;
}

void FenRechercheALaFrappe::MetsOperateur(int operateur)
{
    // The old operator must be read before MontreOperateur: without a controller it comes from the
    // displayed state, which that call overwrites.
    int const ancien = ctrlBibliotheque ? ctrlBibliotheque->DonneModeRechercheALaFrappe() : DonneOperateur();
    MontreOperateur(operateur);
    if (ctrlBibliotheque)
        ctrlBibliotheque->MetsModeRechercheALaFrappe(operateur);
    // The menu's refresh is asked for on a real change, whereas SignalChangeMode goes out even
    // when the same operator is chosen again.
    if (ancien != operateur)
        emit SignalMenuDoitEtreRafraichis();
    emit SignalChangeMode();
}

void FenRechercheALaFrappe::PriseChangeMode()
{
    if (changementEnCours)
        return;
    // The selector is read rather than mode, which still holds the former choice until
    // MetsOperateur runs. Without a checked button the mode is "Correspond".
    QVariant const coche = selecteurMode->DonneIdentifiantCochay();
    int const choisi = coche.isValid() ? coche.toInt() : kModeCorrespond;
    int operateur = rechercheavancee::kCorrespond;
    if (choisi == kModeContient)
        operateur = kOperateursMotifs[DonneMotif()];
    else if (choisi == kModeAnagrammes)
        operateur = rechercheavancee::kAnagramme;
    MetsOperateur(operateur);
    // A click on the list may have activated its window; activation goes back to the one that
    // holds the field.
    if (QWidget *const proprietaire = parentWidget())
        proprietaire->activateWindow();
}

// One step along kChaineOperateurs: Right from "Correspond" gives kCommenceParExclusif, which
// shows as "Contient" with the first pattern. The chain does not wrap: Left from "Correspond"
// returns false, and the caller may use the key otherwise.
bool FenRechercheALaFrappe::ChangeModeSelonTouche(int touche)
{
    if (touche != Qt::Key_Left && touche != Qt::Key_Right)
        return false;
    int const courant = DonneOperateur();
    int position = 0;
    for (int i = 0; i < 5; ++i)
        if (kChaineOperateurs[i] == courant)
            position = i;
    int const suivante = position + (touche == Qt::Key_Left ? -1 : 1);
    if (suivante < 0 || suivante >= 5)
        return false;
    MetsOperateur(kChaineOperateurs[suivante]);
    return true;
}

bool FenRechercheALaFrappe::AFocus() const
{
    QWidget const *const focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void FenRechercheALaFrappe::hideEvent(QHideEvent *evenement)
{
    // A choice waits only while the list is up: once the user left it, a
    // late answer must not open a word.
    texteEnAttente.Vide();
    QFrame::hideEvent(evenement);
}

// The criterion is built from the member texte, which MetsResultats must therefore have set
// beforehand. The result is a clone because the group that holds the criterion ends with this
// method; it is null when the text yields no simple criterion.
std::shared_ptr<CritereRechercheAvancee>
FenRechercheALaFrappe::ConstruisCritere(int operateur, InterfaceRovavo::OptionProposition const &options) const
{
    CritereGroupeRechercheAvancee groupe;
    groupe.ConvertisEnRequeteMotAvecChaineEtOperateur(texte, FormeSimple(operateur), LangueDesOptions(options));
    CritereSimpleRechercheAvancee const *const simple = groupe.PremierCritereSimple();
    return simple ? simple->Clone() : nullptr;
}

void FenRechercheALaFrappe::AjouteLanceurCritere(Ajout const &ajoute, InterfaceRovavo::OptionProposition const &options,
                                                 bool premier)
{
    // Called once above the proposals, with a descriptive label, and once below them as "Tous les
    // résultats". Each call builds its own criterion, which is then handed over to the row.
    std::shared_ptr<CritereRechercheAvancee> critere = ConstruisCritere(options.operateur, options);
    if (!critere)
        return;
    if (!premier) {
        ajoute(std::make_shared<ItemMenuRechercheLigne>());
        ajoute(std::make_shared<ItemMenuRechercheLanceCritere>(UniChaine(Traduis("Tous les résultats")), std::move(critere)));
        return;
    }
    // The search work describes the criterion as its results' title, which
    // ends with the typed text: the row shows the text in its own font.
    QString libelle;
    CtrlOuvragesDictionnaires *const ouvrages = ctrlBibliotheque ? ctrlBibliotheque->DonneCtrlOuvrages() : nullptr;
    if (auto *const recherche =
            dynamic_cast<CtrlRecherche *>(ouvrages ? ouvrages->DonneCtrlOuvrage(QorvDefs::kDicoRechercheAvancee) : nullptr))
        libelle = QString(recherche->DonneTitreResultats(critere));
    // With "abc" typed the tail is " abc", so a title ending with it loses its last 4 characters.
    // A title that ends otherwise is kept whole, and a blank one is replaced by the mode's label.
    QString const fin = QLatin1Char(' ') + QString(texte);
    if (libelle.endsWith(fin))
        libelle.chop(fin.size());
    else if (libelle.trimmed().isEmpty())
        libelle = QString(DonneLibelleModeRecherche(options.operateur));
    ajoute(std::make_shared<ItemMenuRechercheLanceCritereStylise>(UniChaine(libelle), texte, std::move(critere)));
    ajoute(std::make_shared<ItemMenuRechercheLigne>());
}

// The text goes along with the rows: with an empty text, ChoisisLigne no longer compares the rows
// with the field. A waiting choice is not dropped here.
void FenRechercheALaFrappe::Vide()
{
    modele->clear();
    resultats.clear();
    texte.Vide();
}

// Returns true when these results settled a waiting choice, by a row or by the typed text, and
// false when they were just listed or refused as stale. A refused answer leaves the former rows
// and text in place.
bool FenRechercheALaFrappe::MetsResultats(UniChaine const &leTexte, MotsResultats lesResultats,
                                          InterfaceRovavo::OptionProposition const &options, bool jeton)
{
    // A token in the field searches no typed text: no mode to choose.
    cadreMode->setVisible(!jeton);
    cadreMotifs->setVisible(!jeton && mode == kModeContient);
    QString const propre = QString(leTexte).trimmed();
    // A choice waits for its own text: answers for any other are stale.
    if (!texteEnAttente.EstVide() && QString(texteEnAttente) != propre)
        return false;
    modele->clear();
    // The text and results are stored before any row is added, because the helpers that add rows
    // read them from the members.
    texte = leTexte;
    resultats = std::move(lesResultats);
    auto ajoute = [this](std::shared_ptr<ItemMenuRecherche> item) {
        auto *ligne = new QStandardItem;
        ligne->setData(QVariant::fromValue(std::move(item)), kRoleItemCompleteur);
        ligne->setEditable(false);
        modele->appendRow(ligne);
    };
    std::vector<SectionPropositions> sections;
    if (contexte)
        sections = RegroupePropositions(*contexte, texte, resultats, options);
    // Counts what the groups hold. If 8 of 10 results were grouped, the groups give way to a
    // single untitled section with all 10; the same happens when there is no context to group by.
    std::size_t montres = 0;
    for (SectionPropositions const &s : sections)
        montres += s.resultats.size();
    // The records the grouping leaves out (no section) are still offered,
    // after the groups: a word found is never hidden.
    if (montres < resultats.size() || sections.empty()) {
        sections.clear();
        sections.push_back({UniChaine(), resultats});
    }
    int const operateur = options.operateur;
    bool const vide = QString(texte).trimmed().isEmpty();
    // The criterion rows need a typed text, a mode other than "Correspond" and a callback that
    // agrees; without the callback they are left out.
    bool const criteres = !vide && operateur != rechercheavancee::kCorrespond && criteresPossibles && criteresPossibles();
    if (criteres)
        AjouteLanceurCritere(ajoute, options, true);
    // A title helps to tell sections apart, so a lone section goes without one.
    bool const titres = sections.size() > 1;
    bool const motsEntiers = operateur == rechercheavancee::kCorrespond || operateur == rechercheavancee::kAnagramme;
    bool const anagrammes = operateur == rechercheavancee::kAnagramme;
    int premiereProposition = -1;
    for (SectionPropositions const &s : sections) {
        if (titres && !s.titre.EstVide())
            ajoute(std::make_shared<ItemMenuRechercheTitre>(s.titre));
        for (std::shared_ptr<Dictionnaire::MotResultat> const &r : s.resultats)
            if (r) {
                // The row count before the addition is the new row's own index. With the criterion
                // row and its separator at 0 and 1, and no title, the first proposal is at 2.
                if (premiereProposition < 0)
                    premiereProposition = modele->rowCount();
                ajoute(std::make_shared<ItemMenuRechercheProposition>(r, motsEntiers, anagrammes, texte));
            }
    }
    if (criteres && !resultats.empty())
        AjouteLanceurCritere(ajoute, options, false);
    if (vide) {
        AjouteRecherchesRecentes(ajoute);
    } else {
        // The near words, when the first word found is no exact form.
        if (options.operateur == rechercheavancee::kCorrespond &&
            (resultats.empty() || !resultats.front() || resultats.front()->DonneCategorie() != 0)) {
            ajoute(std::make_shared<ItemMenuRechercheLigne>());
            ajoute(std::make_shared<ItemMenuRechercheMotProche>(texte));
        }
        AjouteBasculeLangue(ajoute, options);
    }
    // The rows start without a current one, so that Enter validates the typed text until the user
    // moves into the list.
    vue->clearSelection();
    vue->setCurrentIndex(QModelIndex());
    if (!texteEnAttente.EstVide()) {
        // The user asked for a choice before these results came: the first
        // proposal is his, or, without one, the text as typed.
        UniChaine const attendu = texteEnAttente;
        // The text is copied and the wait ended before the choice is carried out, since hide()
        // empties texteEnAttente through hideEvent and the signal still needs the text.
        texteEnAttente.Vide();
        if (premiereProposition >= 0)
            ChoisisLigne(premiereProposition);
        else {
            hide();
            emit SignalValideSansProposition(attendu);
        }
        return true;
    }
    // Titles, separators and inactive actions do not count as a choice: a list made of them alone
    // is closed, and the pending move into it is given up.
    if (!AUneLigneChoisissable()) {
        descendAuAffichage = false;
        hide();
    }
    return false;
}

void FenRechercheALaFrappe::AjouteBasculeLangue(Ajout const &ajoute,
                                                InterfaceRovavo::OptionProposition const &options)
{
    // The results' language: French when the search looked in French only.
    bool const francais = LangueDesOptions(options) == eLangue::Francais;
    eLangue const autre = francais ? eLangue::Anglais : eLangue::Francais;
    // The switch is offered if the user's preferences have the other language active; without a
    // context this cannot be known and the row is left out.
    if (!contexte || !contexte->DonnePrefs().LangueEstActive(autre))
        return;
    if (!resultats.empty())
        ajoute(std::make_shared<ItemMenuRechercheLigne>());
    UniChaine const libelle(francais ? Traduis("Afficher les résultats anglais")
                                     : Traduis("Afficher les résultats français"));
    ajoute(std::make_shared<ItemMenuRechercheBasculeLangue>(libelle, texte, options, 1));
    // The shortcut goes on the last row, the one just appended, where SelectionneItemRaccourci
    // looks for it. Nothing may be added between the two statements.
    modele->item(modele->rowCount() - 1)->setData(raccourci.toString(QKeySequence::NativeText), kRoleRaccourciCompleteur);
}

void FenRechercheALaFrappe::AjouteRecherchesRecentes(Ajout const &ajoute)
{
    std::vector<RequeteBibliotheque> const recentes =
        ctrlBibliotheque ? ctrlBibliotheque->DonneRequetesRecentes() : std::vector<RequeteBibliotheque>();
    ContextePerso *const perso = ctrlBibliotheque ? ctrlBibliotheque->DonneContextePerso() : nullptr;
    std::vector<std::shared_ptr<ItemMenuRecherche>> lignes;
    // The newest last in the controller's list: shown first, each at its index.
    for (int i = static_cast<int>(recentes.size()) - 1; i >= 0; --i) {
        auto item = std::make_shared<ItemMenuRechercheHistorique>(recentes[static_cast<std::size_t>(i)], i, perso);
        if (!item->DonneLibelle().EstVide())
            lignes.push_back(std::move(item));
    }
    // The rows are gathered first, so that the title and the erase action do not appear over an
    // empty history.
    if (lignes.empty()) {
        ajoute(std::make_shared<ItemMenuRechercheAction>(UniChaine(Traduis("Aucune recherche récente")),
                                                         ItemMenuRechercheAction::kCodeEffaceHistorique, false));
        return;
    }
    ajoute(std::make_shared<ItemMenuRechercheTitre>(UniChaine(Traduis("Recherches récentes"))));
    for (std::shared_ptr<ItemMenuRecherche> &l : lignes)
        ajoute(std::move(l));
    ajoute(std::make_shared<ItemMenuRechercheLigne>());
    ajoute(std::make_shared<ItemMenuRechercheAction>(UniChaine(Traduis("Effacer les recherches récentes")),
                                                     ItemMenuRechercheAction::kCodeEffaceHistorique, true));
}

bool FenRechercheALaFrappe::AUneLigneChoisissable() const
{
    for (int i = 0; i < modele->rowCount(); ++i)
        if (LigneChoisissable(i))
            return true;
    return false;
}

bool FenRechercheALaFrappe::SelectionneItemRaccourci()
{
    QString const attendu = raccourci.toString(QKeySequence::NativeText);
    // Rows without a shortcut read as an empty text, so an empty shortcut would match the first of
    // them.
    if (attendu.isEmpty())
        return false;
    for (int i = 0; i < modele->rowCount(); ++i)
        if (modele->index(i, 0).data(kRoleRaccourciCompleteur).toString() == attendu)
            return ChoisisLigne(i);
    return false;
}

// Counts the rows that offer a word; titles, separators, actions and criterion rows are left out.
int FenRechercheALaFrappe::DonneNbPropositions() const
{
    int n = 0;
    for (int i = 0; i < modele->rowCount(); ++i)
        if (modele->index(i, 0).data(kRoleItemCompleteur).value<std::shared_ptr<ItemMenuRecherche>>() &&
            dynamic_cast<ItemMenuRechercheProposition const *>(
                modele->index(i, 0).data(kRoleItemCompleteur).value<std::shared_ptr<ItemMenuRecherche>>().get()))
            ++n;
    return n;
}

bool FenRechercheALaFrappe::LigneChoisissable(int ligne) const
{
    // Out-of-range rows are accepted and refused here, which lets ChoisisLigne test the position
    // where its search ended.
    if (ligne < 0 || ligne >= modele->rowCount())
        return false;
    auto const item = modele->index(ligne, 0).data(kRoleItemCompleteur).value<std::shared_ptr<ItemMenuRecherche>>();
    if (!item || item->DonneType() == ItemMenuRecherche::kTypeTitre || item->DonneType() == ItemMenuRecherche::kTypeLigne)
        return false;
    // "Aucune recherche récente" is a grey notice, not a choice.
    auto const *const action = dynamic_cast<ItemMenuRechercheAction const *>(item.get());
    return !action || action->EstActif();
}

int FenRechercheALaFrappe::HauteurVoulue() const
{
    int hauteur = 0;
    // The height follows the rows up to kNbLignesVisibles, beyond which the view scrolls. A row
    // counts for at least 1, as the size hint can be negative.
    int const n = std::min(modele->rowCount(), kNbLignesVisibles);
    for (int i = 0; i < n; ++i)
        hauteur += std::max(vue->sizeHintForRow(i), 1);
    return hauteur + 2 * frameWidth() + 4;
}

void FenRechercheALaFrappe::AfficheA(QPoint pointGlobal, int largeur)
{
    if (modele->rowCount() == 0) {
        hide();
        return;
    }
    // The list is as wide as asked but not under 200: a width of 120 gives 200.
    setGeometry(pointGlobal.x(), pointGlobal.y(), std::max(largeur, 200), HauteurVoulue());
    show();
    raise();
    // The request to enter the list serves once: the first row that can be chosen is selected as
    // the list appears, and later showings leave the selection alone.
    if (descendAuAffichage) {
        descendAuAffichage = false;
        DeplaceSelection(1);
    }
}

// A row can be current without being selected, so both are required; otherwise the result is null.
std::shared_ptr<ItemMenuRecherche> FenRechercheALaFrappe::DonneItemSelectionne() const
{
    QModelIndex const index = vue->currentIndex();
    if (!index.isValid() || !vue->selectionModel()->isSelected(index))
        return nullptr;
    return index.data(kRoleItemCompleteur).value<std::shared_ptr<ItemMenuRecherche>>();
}

void FenRechercheALaFrappe::DeplaceSelection(int pas)
{
    int const n = modele->rowCount();
    if (n == 0 || !AUneLigneChoisissable())
        return;
    // Without a selection the walk starts just outside the list, at -1 going down or at n going
    // up, so that the first step can land on an end row.
    int ligne = vue->currentIndex().isValid() && vue->selectionModel()->isSelected(vue->currentIndex())
                    ? vue->currentIndex().row()
                    : (pas > 0 ? -1 : n);
    int const sens = pas > 0 ? 1 : -1;
    // The steps count rows that can be chosen. From outside a title followed by two proposals, a
    // move of 1 skips row 0 and lands on 1, and a move of 5 stops on 2. There is no wrap: at the
    // end nothing is found and the selection stays.
    int reste = std::abs(pas);
    int derniere = -1;
    // Titles are stepped over; a page move stops on the last row it can.
    for (int i = ligne + sens; i >= 0 && i < n && reste > 0; i += sens)
        if (LigneChoisissable(i)) {
            derniere = i;
            --reste;
        }
    if (derniere < 0)
        return;
    QModelIndex const index = modele->index(derniere, 0);
    vue->setCurrentIndex(index);
    vue->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    vue->scrollTo(index);
}

// True means that the list used the key. While hidden it uses none, and a key it has no case for
// goes back to the field, so typing goes on. The arrows and page keys count as used even when the
// selection cannot move further.
bool FenRechercheALaFrappe::TraiteTouche(QKeyEvent const &evenement)
{
    if (!isVisible())
        return false;
    switch (evenement.key()) {
    case Qt::Key_Down:
        DeplaceSelection(1);
        return true;
    case Qt::Key_Up:
        DeplaceSelection(-1);
        return true;
    case Qt::Key_PageDown:
        DeplaceSelection(kNbLignesVisibles - 1);
        return true;
    case Qt::Key_PageUp:
        DeplaceSelection(-(kNbLignesVisibles - 1));
        return true;
    case Qt::Key_Escape:
        // Hiding also drops a waiting choice, through hideEvent.
        hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without a row selected, Enter is the field's: it validates the text.
        return vue->currentIndex().isValid() && ChoisisLigne(vue->currentIndex().row());
    default:
        return false;
    }
}

// True means that the choice was made or is waiting; false means that no row could be chosen and
// the list was closed.
bool FenRechercheALaFrappe::ChoisisLigne(int ligne)
{
    // The rows belong to another text than the field's: the choice waits
    // for the field's results.
    // (The recent searches belong to no text.)
    if (texteChamp && !QString(texte).trimmed().isEmpty()) {
        QString const champ = QString(texteChamp()).trimmed();
        if (!champ.isEmpty() && champ != QString(texte).trimmed()) {
            // With rows for "cha" and "chat" in the field, "chat" is kept and the row number
            // forgotten: MetsResultats will take the first proposal found for "chat". The list
            // stays up, because hiding it would drop the wait.
            texteEnAttente = UniChaine(champ);
            return true;
        }
    }
    texteEnAttente.Vide();
    // A separator or a title chosen: the next row that can be.
    while (ligne >= 0 && ligne < modele->rowCount() && !LigneChoisissable(ligne))
        ++ligne;
    // The search may have run past the last row, or begun below 0; both end here.
    if (!LigneChoisissable(ligne)) {
        hide();
        return false;
    }
    // The item is held by its own shared pointer, so it outlives its row if a receiver of the
    // signal refills the list.
    auto const item = modele->index(ligne, 0).data(kRoleItemCompleteur).value<std::shared_ptr<ItemMenuRecherche>>();
    // The language switch keeps the list open for the other language's results.
    if (!dynamic_cast<ItemMenuRechercheBasculeLangue const *>(item.get()))
        hide();
    emit SignalItemMenuRechercheSelectionnee(item);
    return true;
}
