// The states of the corrector window's actions: what the allowed commands
// enable, show and word, and what each menu brings up to date as it opens.

#include <algorithm>
#include <array>
#include <functional>
#include <cstdint>
#include <vector>

#include <QAction>
#include <QEvent>
#include <QLoggingCategory>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector-window/CatalogueActionsCorrecteur.h"
#include "Quorvel/corrector-window/MenusFenCorrecteur.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"

// Works out which corrector actions are enabled, visible and how they are worded. PrepareRegles
// first binds the rule tables to existing actions; AjusteMenuEtBoutons then evaluates them against
// each new command set and applies the result in one go. When a menu opens,
// PriseDesactiveActionsAuBesoin refreshes that menu alone, and for the detections menu it reads
// the enabled states and the command set left by the last adjustment. Language, guide and filter
// entries are rebuilt from the current zone. Several results are cached by language, word or list,
// so repeated calls do little work.
Q_DECLARE_LOGGING_CATEGORY(lcMenusCorrecteur)

using namespace catalogue_correcteur;

namespace {

// The 1 is widened before the shift because the command sets use bits above 31, such as 45 or 49,
// which a 32-bit shift could not reach.
constexpr uint64_t B(int bit) { return uint64_t(1) << bit; }

// The states run at every selection change and menu opening: a text is
// looked up in the catalogues once per interface language.
QString Localise(char const *texte, char const *contexte = "")
{
    struct Entree {
        DLocale locale;
        QString texte;
    };
    // The key is made of the two addresses, not of the characters. Callers must pass string
    // literals or other storage that lives and stays unchanged for the whole run; a reused buffer
    // would get the text of its former content. Equal literals at two addresses merely cost a
    // second entry.
    static QHash<QPair<quintptr, quintptr>, Entree> cache;
    DLocale const locale = DonneLocaleApplication();
    QPair<quintptr, quintptr> const cle(reinterpret_cast<quintptr>(texte), reinterpret_cast<quintptr>(contexte));
    auto it = cache.find(cle);
    // An entry made for another language is not returned; the insertion below overwrites it under
    // the same key.
    if (it != cache.end() && it->locale == locale)
        return it->texte;
    QString const traduit = LocalisateurContextuel(ChaineLocalisable(texte, contexte, "Quorvel"),
                                                   DonneContexteLocalisationApplication(), locale);
    cache.insert(cle, Entree{locale, traduit});
    return traduit;
}

// When a rule applies, from the command set F.
enum class eGarde : uint8_t {
    kToujours,
    kCorriger,   // none of 3, 5, 29, 45, 46, or 3: the correcting entries
    kRetablir,   // otherwise, with 5: the restoring entries
    kAvec29,
    kAvec45,
    kAvec46,
    kIgnorer,    // none of 6, 7, 8, or 6 or 7
};

enum class eEtat : uint8_t { kActive, kVisible };

// The state becomes: F holds every bit of `requis` and none of `exclus`,
// inverted by `inverse`; with `actives` the controller's whole active set
// stands for F.
struct RegleEtat {
    int identifiant;
    eEtat etat;
    eGarde garde;
    uint64_t requis;
    uint64_t exclus;
    bool inverse;
    bool actives;
};

// A requis of 0 is always met, so such a rule enables its action whenever its guard holds:
// Active(1020, 0, kAvec46) enables 1020 as soon as bit 46 is set.
constexpr RegleEtat Active(int id, uint64_t requis, eGarde garde = eGarde::kToujours, uint64_t exclus = 0)
{
    return RegleEtat{id, eEtat::kActive, garde, requis, exclus, false, false};
}
constexpr RegleEtat Visible(int id, uint64_t requis, eGarde garde = eGarde::kToujours)
{
    return RegleEtat{id, eEtat::kVisible, garde, requis, 0, false, false};
}
// With nothing required and nothing excluded the condition is always true, and inverse turns it
// into false: the action is hidden whenever the guard holds.
constexpr RegleEtat Cache(int id, eGarde garde)
{
    return RegleEtat{id, eEtat::kVisible, garde, 0, 0, true, false};
}

// Whatever the mode.
constexpr auto kReglesCommunes = std::to_array<RegleEtat>({
    Active(1026, B(31)),
    Active(1069, B(47)),
    Active(1089, B(41)),
    Active(1064, B(27)),
    Active(1065, B(32)),
});

// In a correction or style mode, or within the rephrasing prism. The order
// matters: a later rule overrides an earlier one on the same action.
constexpr auto kReglesCorrection = std::to_array<RegleEtat>({
    Active(1042, B(9)),
    Active(1044, B(10)),
    Active(1066, B(43)),
    Active(1067, B(44)),
    Visible(981, 0),
    Active(977, B(1), eGarde::kCorriger),
    Active(979, B(0), eGarde::kCorriger),
    Active(981, B(2), eGarde::kCorriger),
    Active(988, B(1), eGarde::kRetablir),
    Active(990, B(0), eGarde::kRetablir),
    Active(992, B(2), eGarde::kRetablir),
    Visible(998, B(29)),
    Visible(984, B(29)),
    Active(998, B(0), eGarde::kAvec29),
    Active(984, B(2), eGarde::kAvec29),
    Cache(981, eGarde::kAvec29),
    Visible(986, B(45)),
    Visible(987, B(45)),
    Active(986, B(0), eGarde::kAvec45),
    Active(987, B(1), eGarde::kAvec45),
    Cache(981, eGarde::kAvec45),
    Visible(1020, B(46)),
    Visible(1021, B(46)),
    Active(1020, 0, eGarde::kAvec46),
    Active(1021, B(2), eGarde::kAvec46),
    Active(1015, B(8)),
    Active(1002, B(1), eGarde::kIgnorer, B(5)),
    Active(1004, B(0), eGarde::kIgnorer, B(5)),
    Active(1009, B(7), eGarde::kIgnorer, B(5)),
    Active(1017, B(8) | B(2)),
    Active(1006, B(6) | B(2)),
    RegleEtat{1024, eEtat::kActive, eGarde::kToujours, B(11), 0, false, true},
    RegleEtat{1025, eEtat::kActive, eGarde::kToujours, B(11), 0, false, true},
});

// Any other mode.
constexpr auto kReglesAutres = std::to_array<RegleEtat>({
    Active(1042, B(9)),
    Active(1044, B(10)),
    RegleEtat{1004, eEtat::kActive, eGarde::kToujours, 0, 0, true, false},
});

// The guards F holds, one bit each by their value.
uint32_t GardesTenues(uint64_t f)
{
    auto const a = [f](int bit) { return (f & B(bit)) != 0; };
    // Bit 3 wins over bit 5. With bits 3 and 5 the correcting guard holds and the restoring one
    // does not; with bit 5 alone it is the opposite. With none of the five bits the correcting
    // guard holds too, so its rules still run and disable their entries.
    bool const corriger = !(a(3) || a(5) || a(29) || a(45) || a(46)) || a(3);
    auto const bit = [](eGarde g, bool tenue) { return tenue ? uint32_t(1) << static_cast<int>(g) : 0; };
    // The guards are not exclusive: bits 3 and 29 raise both kCorriger and kAvec29. kIgnorer fails
    // only when bit 8 is set without 6 or 7, and the rules under it then leave their actions as
    // they were.
    return bit(eGarde::kToujours, true) | bit(eGarde::kCorriger, corriger) |
           bit(eGarde::kRetablir, !corriger && a(5)) | bit(eGarde::kAvec29, a(29)) | bit(eGarde::kAvec45, a(45)) |
           bit(eGarde::kAvec46, a(46)) | bit(eGarde::kIgnorer, !(a(6) || a(7) || a(8)) || a(6) || a(7));
}

// Size of the state arrays, and so the limit of distinct actions the three tables may name
// together: Compile drops the rules of an action that would need a further place.
constexpr size_t kPlaces = 64;

// One evaluation of the rules: the wanted states by place, set once each.
class EtatsParPlace {
public:
    // Keeps a reference to the list of actions, which must outlive this object and keep its order,
    // since the places in the rules are indexes into it.
    explicit EtatsParPlace(std::vector<QAction *> const &actions) : actions(actions)
    {
        // -1 means that no rule has spoken for the action; Applique then leaves that state
        // untouched.
        actif.fill(-1);
        visible.fill(-1);
    }
    template <class Regle>
    void Evalue(std::vector<Regle> const &regles, uint64_t f, uint64_t actives)
    {
        // The guards come from F even for a rule that reads its bits from the controller's active
        // set.
        uint32_t const gardes = GardesTenues(f);
        for (Regle const &r : regles) {
            if ((gardes & (uint32_t(1) << r.garde)) == 0)
                continue;
            uint64_t const source = r.actives ? actives : f;
            // Every required bit must be present: 1017 needs bits 8 and 2, so bit 8 alone disables
            // it. One excluded bit is enough to fail: with bits 1 and 5, the rule of 1002 runs,
            // finds its bit 1, but is refused by bit 5.
            bool const valeur = (((source & r.requis) == r.requis) && (source & r.exclus) == 0) != r.inverse;
            if (r.active) {
                // Enabling also shows the action, as the bar does: a hidden
                // action reads as disabled, and would stay hidden for good.
                if (valeur)
                    visible[r.place] = 1;
                // Disabling records nothing about visibility, so a greyed action stays shown
                // unless a visibility rule hides it.
                actif[r.place] = valeur ? 1 : 0;
            } else {
                visible[r.place] = valeur ? 1 : 0;
            }
        }
    }
    // However many rules touched an action, it gets at most one call of each kind, so the
    // intermediate states of overriding rules never reach the menus.
    void Applique() const
    {
        for (size_t i = 0; i < actions.size(); ++i) {
            // Visibility goes first, because a hidden action reads as disabled and enabling it
            // would not take effect until it is shown.
            if (visible[i] >= 0)
                actions[i]->setVisible(visible[i] == 1);
            if (actif[i] >= 0)
                actions[i]->setEnabled(actif[i] == 1);
        }
    }

private:
    std::vector<QAction *> const &actions;
    std::array<int8_t, kPlaces> actif;
    std::array<int8_t, kPlaces> visible;
};

// The rules of a table whose action exists, in their order, each with the
// place of its action among `actions` (added there on first sight).
template <class Regle, size_t N>
std::vector<Regle> Compile(std::array<RegleEtat, N> const &regles, std::vector<QAction *> &actions,
                           std::function<QAction *(int)> const &trouve)
{
    std::vector<Regle> compilees;
    for (RegleEtat const &r : regles) {
        QAction *a = trouve(r.identifiant);
        if (a == nullptr)
            continue;
        // Two rules on the same action share one place, even across tables, because PrepareRegles
        // hands the same list to each call. That is what lets a later rule override an earlier
        // one.
        size_t const place = static_cast<size_t>(std::find(actions.begin(), actions.end(), a) - actions.begin());
        if (place == actions.size()) {
            // Past the limit, a rule for a new action is dropped rather than written outside the
            // arrays; rules for actions already placed still go in.
            if (actions.size() >= kPlaces)
                continue;
            actions.push_back(a);
        }
        // The values are matched by position with the fields of RegleCompilee, so reordering that
        // structure means reordering this line.
        compilees.push_back(Regle{r.requis, r.exclus, static_cast<uint8_t>(place), static_cast<uint8_t>(r.garde),
                                  r.etat == eEtat::kActive, r.inverse, r.actives});
    }
    return compilees;
}

void MetsActive(DMenuBar *barre, int id, bool active)
{
    if (QAction *a = barre->DonneAction(id))
        a->setEnabled(active);
}

// Barre is not a bar here but any callable that turns an identifier into an action or null.
template <class Barre>
void MetsVisible(Barre const &barre, int id, bool visible)
{
    if (QAction *a = barre(id))
        a->setVisible(visible);
}

// The two entries the filters sub-menu shows, disabled, when the detection
// has no filter of similar detections.
std::vector<EntreeFiltreSemblable> const &FiltresParDefaut()
{
    static std::vector<EntreeFiltreSemblable> filtres;
    static DLocale localeFiltres;
    DLocale const locale = DonneLocaleApplication();
    // The list is rebuilt when the interface language changes, in the same static vector: a caller
    // that keeps the result longer must copy it, as AjouteActionsFiltres does.
    if (filtres.empty() || !(localeFiltres == locale)) {
        filtres = {{Localise("Détections de même classe"), QString(), false},
                   {Localise("Détections de même sous-classe"), QString(), false}};
        localeFiltres = locale;
    }
    return filtres;
}

} // namespace

// The entries of "&Détections" whose visibility follows the commands, in the
// order AjusteDetections reads them.
constexpr int kVisiblesDetections[] = {979,  977,  988,  990,  1002, 1004, 1020, 1021, 1015,
                                       1014, 1066, 1067, 1035, 1038, 1036, 1037, 1027, 1029};

// Must run once the bar has its actions: an action missing at that time gets no rule. The list is
// emptied first because the places compiled below index into it, so the three tables have to be
// compiled together.
void MenusFenCorrecteur::PrepareRegles()
{
    actionsRegles.clear();
    std::function<QAction *(int)> const trouve = [this](int id) { return ActionFixe(id); };
    // Index 0 holds the rules for every mode, 1 those of the correction modes, 2 those of the
    // others; AjusteMenuEtBoutons relies on these numbers.
    reglesCompilees[0] = Compile<RegleCompilee>(kReglesCommunes, actionsRegles, trouve);
    reglesCompilees[1] = Compile<RegleCompilee>(kReglesCorrection, actionsRegles, trouve);
    reglesCompilees[2] = Compile<RegleCompilee>(kReglesAutres, actionsRegles, trouve);
    actionsDetections.clear();
    // A missing action is kept as null, unlike in the rule tables, so that each index still
    // matches kVisiblesDetections.
    for (int id : kVisiblesDetections)
        actionsDetections.push_back(ActionFixe(id));
}

// Keeps at most 30 characters and adds three dots, so the result can reach 33. A blank text or one
// of 30 characters or fewer comes back unchanged. A single word of 31 letters gives its first 30
// and the dots.
QString MenusFenCorrecteur::RaccourcisMot(QString const &mot)
{
    constexpr int kLongueur = 30;
    if (mot.trimmed().isEmpty() || mot.size() <= kLongueur)
        return mot;
    int coupe = kLongueur;
    // Avoids cutting inside a word. If the character at index 30 is a space, a word ends right at
    // the limit and the cut stays at 30; if it is a letter and the last space before it is at
    // index 24, the first 24 characters are kept.
    if (mot.contains(QLatin1Char(' ')) && mot.at(kLongueur) != QLatin1Char(' ')) {
        int const espace = mot.lastIndexOf(QLatin1Char(' '), kLongueur - 1);
        coupe = espace < 0 ? 0 : espace;
    }
    QString court = mot.left(coupe);
    // Several spaces in a row before the cut would otherwise leave a gap in front of the dots.
    while (!court.isEmpty() && court.back() == QLatin1Char(' '))
        court.chop(1);
    return court + QStringLiteral("...");
}

// The result refers to a cached member, so it must be used before a call with another word or
// language replaces it.
QString const &MenusFenCorrecteur::TexteRecherche(bool synonymes, bool avecMot, QString const &mot,
                                                 DLocale const &locale)
{
    TextesRecherches &t = textesRecherches;
    // A new language throws away the whole cache, the word texts included, since each was built
    // from a translated pattern.
    if (!t.prets || !(t.locale == locale)) {
        t = TextesRecherches{};
        t.locale = locale;
        t.trouverMots = Localise("Trouver des mots");
        t.trouverSynonymes = Localise("Trouver des synonymes");
        t.prets = true;
    }
    if (!avecMot)
        return synonymes ? t.trouverSynonymes : t.trouverMots;
    // A new word empties both texts, but each is rebuilt only when asked for, so a disabled
    // command costs no work.
    if (t.mot != mot) {
        t.mot = mot;
        t.proches.clear();
        t.synonymes.clear();
    }
    QString &texte = synonymes ? t.synonymes : t.proches;
    if (texte.isEmpty())
        texte = (synonymes ? Localise("Synonymes de « {1} »") : Localise("Mots proches de « {1} »"))
                    .replace(QStringLiteral("{1}"), RaccourcisMot(mot));
    return texte;
}

void MenusFenCorrecteur::AjusteMenuEtBoutons(eCommandesCorrecteur commandes)
{
    // Stored before the early returns, so that DonneCommandesDisponibles and AjusteDetections see
    // the latest set even when nothing else is done.
    commandesDisponibles = commandes;
    ICibleMenusCorrecteur *cible = DonneCible();
    if (barre == nullptr || cible == nullptr)
        return;
    QString const mot = cible->DonneTexteSelectionne();
    // Nothing is redone for the same commands and the same selected word. ongletChange defeats
    // this after a tab change, because another zone can have equal commands and word but a
    // different mode or active set.
    if (!ongletChange && ajustementFait && commandes == commandesPrecedentes && mot == motPrecedent)
        return;
    ongletChange = false;
    ajustementFait = true;
    commandesPrecedentes = commandes;
    motPrecedent = mot;

    uint64_t const f = commandes;
    EtatsParPlace etats(actionsRegles);
    // No rule of this table reads the active set, so 0 is passed in its place; the same holds for
    // the table of the other modes.
    etats.Evalue(reglesCompilees[0], f, 0);

    DLocale const locale = DonneLocaleApplication();
    // The word is quoted only when the command is allowed and some text is selected; otherwise the
    // action gets its general wording.
    if (QAction *proches = ActionFixe(1066))
        proches->setText(TexteRecherche(false, (f & B(43)) && !mot.isEmpty(), mot, locale));
    if (QAction *synonymes = ActionFixe(1067))
        synonymes->setText(TexteRecherche(true, (f & B(44)) && !mot.isEmpty(), mot, locale));

    // Evaluated after the common rules into the same states, so a mode rule would win over a
    // common one on the same action. Nothing touches the actions before Applique.
    if (cible->EstModeCorrectionOuReformulation())
        etats.Evalue(reglesCompilees[1], f, cible->DonneCommandesActives());
    else
        etats.Evalue(reglesCompilees[2], f, 0);
    etats.Applique();
    ActualiseMenusLangues();
}

void MenusFenCorrecteur::ActualiseMenusLangues()
{
    ICibleMenusCorrecteur *cible = DonneCible();
    if (barre == nullptr || cible == nullptr)
        return;
    struct Remplissage {
        int menu;
        std::array<std::pair<int, int>, 3> actions; // (identifier, control-bar action)
    };
    for (Remplissage const &r : {Remplissage{kMenuLanguesAffichees, {{{1076, 3}, {1077, 1}, {1078, 2}}}},
                                 Remplissage{kMenuLanguesTraitees, {{{1079, 6}, {1080, 4}, {1081, 5}}}}}) {
        DMenu *menu = barre->DonneMenu(r.menu);
        if (menu == nullptr)
            continue;
        QList<QAction *> voulues;
        // Numbers the control bar has no action for are skipped, so the wanted list can be shorter
        // than three, or empty.
        for (auto const &[identifiant, numero] : r.actions)
            if (QAction *action = cible->DonneActionLangueBarre(numero))
                voulues.append(action);
        // Same actions in the same order: the menu is left alone, which is the usual case at a
        // selection change.
        if (menu->actions() == voulues)
            continue;
        // The actions belong to the control bar: only forget them here.
        barre->OublieActions(menu->actions());
        // The bar and the menu both have to drop the old actions before the identifiers are
        // registered again. Clearing a QMenu deletes only the actions it owns, so those of the
        // control bar survive.
        menu->OublieActions(menu->actions());
        menu->clear();
        // The actions are asked for again because the wanted list has lost the link between an
        // action and its identifier.
        for (auto const &[identifiant, numero] : r.actions) {
            QAction *action = cible->DonneActionLangueBarre(numero);
            if (action == nullptr)
                continue;
            barre->AjouteActionAuMenu(r.menu, identifiant, action);
            // These actions already have their own handling in the control bar; without this,
            // triggering one would also go through the menu's slot.
            disconnect(action, &QAction::triggered, menu, &DMenu::PriseElementActivay);
        }
    }
}

void MenusFenCorrecteur::ActualiseMenuLangueDocument()
{
    ICibleMenusCorrecteur *cible = DonneCible();
    DMenu *menu = barre ? barre->DonneMenu(kMenuLangueDocument) : nullptr;
    if (cible == nullptr || menu == nullptr)
        return;
    // Read from the controller's whole active set, not from the commands last handed to
    // AjusteMenuEtBoutons.
    bool const active = (cible->DonneCommandesActives() & B(35)) != 0;
    QAction *automatique = barre->DonneAction(1082);
    QAction *anglais = barre->DonneAction(1083);
    QAction *francais = barre->DonneAction(1084);
    for (QAction *a : {automatique, anglais, francais}) {
        if (a == nullptr)
            return;
        a->setEnabled(active);
        // Taken out, then added again below, because the order depends on the preferred language
        // and an inactive language must not appear.
        menu->removeAction(a);
    }
    menu->addAction(automatique);
    QList<QAction *> ordre;
    // With English preferred and both languages active, the menu reads automatic, English, French.
    // An inactive language becomes null here and is skipped by the next loop.
    if (hote.AnglaisPrefere())
        ordre = {hote.AnglaisActif() ? anglais : nullptr, hote.FrancaisActif() ? francais : nullptr};
    else
        ordre = {hote.FrancaisActif() ? francais : nullptr, hote.AnglaisActif() ? anglais : nullptr};
    for (QAction *a : ordre)
        if (a != nullptr)
            menu->addAction(a);
    // Each action carries its command as an unsigned 64-bit value in its data, which is what the
    // controller is asked about. The tick is also set on a language left out of the menu.
    for (QAction *a : {automatique, anglais, francais})
        a->setChecked(cible->EstLangueForceeChoisie(static_cast<eCommandesCorrecteur>(a->data().toULongLong())));
}

void MenusFenCorrecteur::ActualiseMenuLangueSelection()
{
    ICibleMenusCorrecteur *cible = DonneCible();
    DMenu *menu = barre ? barre->DonneMenu(kMenuLangueSelection) : nullptr;
    if (cible == nullptr || menu == nullptr)
        return;
    bool const active = (cible->DonneCommandesActives() & B(36)) != 0;
    QList<QAction *> actions;
    for (int id : {1085, 1086, 1087, 1088}) {
        QAction *a = barre->DonneAction(id);
        if (a == nullptr)
            return;
        actions.append(a);
        a->setEnabled(active);
        menu->removeAction(a);
    }
    // The first and last actions keep their places; only the English one, at index 1, and the
    // French one, at index 2, change order or drop out between them.
    menu->addAction(actions[0]);
    if (hote.AnglaisPrefere()) {
        if (hote.AnglaisActif())
            menu->addAction(actions[1]);
        if (hote.FrancaisActif())
            menu->addAction(actions[2]);
    } else {
        if (hote.FrancaisActif())
            menu->addAction(actions[2]);
        if (hote.AnglaisActif())
            menu->addAction(actions[1]);
    }
    menu->addAction(actions[3]);
    // Ticked only for state 1, the selection being exactly in that language. A mixed selection
    // answers -1 and leaves the entry unticked.
    for (QAction *a : actions)
        a->setChecked(cible->DonneEtatLangueForcee(static_cast<eCommandesCorrecteur>(a->data().toULongLong())) == 1);
}

void MenusFenCorrecteur::ActualiseMenuDetections()
{
    ICibleMenusCorrecteur *cible = DonneCible();
    DMenu *menu = barre ? barre->DonneMenu(kMenuDetections) : nullptr;
    if (cible == nullptr || menu == nullptr)
        return;
    std::vector<EntreeArticleGuide> const articles = cible->DonneArticlesGuides();
    // Nothing shown and nothing to show: the menu stays as it is.
    if (nbArticlesMenu == 0 && articles.empty())
        return;
    QList<QAction *> anciennes;
    // The map is ordered by identifier, so one run from the lower bound finds the article entries
    // and nothing else.
    QMap<int, QAction *> const actions = menu->DonneActions();
    for (auto it = actions.lowerBound(kPremierArticleGuides);
         it != actions.end() && it.key() <= kDernierArticleGuides; ++it)
        anciennes.append(it.value());
    // The bar and the menu forget the old entries before these are deleted, so that neither keeps
    // a pointer to a dead action.
    barre->OublieActions(anciennes);
    menu->OublieActions(anciennes);
    for (QAction *a : anciennes) {
        menu->removeAction(a);
        // Deletion waits for the event loop, so an action that is still emitting its signal stays
        // valid until it has finished.
        a->deleteLater();
    }
    // The bounds are both included, hence the 1: identifiers 10 to 12 would give 3 places.
    // Articles beyond that are logged and left out.
    int const place = kDernierArticleGuides - kPremierArticleGuides + 1;
    if (static_cast<int>(articles.size()) > place)
        qCInfo(lcMenusCorrecteur) << "guide articles left out of the menu:" << articles.size() - place;
    QAction *avant = barre->DonneAction(1036);
    // Each article goes in front of 1036, so the list order is kept. The identifiers follow one
    // another without gaps, which the loop in RemplisMenuContextuel needs to find the end.
    for (int i = 0; i < static_cast<int>(articles.size()) && i < place; ++i) {
        ElementDeMenu element(kPremierArticleGuides + i, articles[i].titre, QString(), QKeySequence());
        element.donnees = QVariant::fromValue<uint>(articles[i].article.Encode());
        menu->InsereAction(avant, element);
    }
    // Counts what is shown, not what was offered. A value above zero makes the next call clear the
    // old entries even if the new list is empty.
    nbArticlesMenu = std::min(static_cast<int>(articles.size()), place);
    barre->AssocierActionsDuMenu(menu);
}

int MenusFenCorrecteur::AjouteActionsFiltres(QMenu *dans)
{
    ICibleMenusCorrecteur *cible = DonneCible();
    DMenu *sousMenu = barre ? barre->DonneMenu(kMenuAfficherDetections) : nullptr;
    if (cible == nullptr || sousMenu == nullptr)
        return 0;
    std::vector<EntreeFiltreSemblable> propres = cible->DonneFiltresSemblables();
    int const place = kDernierFiltreSemblable - kPremierFiltreSemblable + 1;
    if (static_cast<int>(propres.size()) > place) {
        qCInfo(lcMenusCorrecteur) << "filters of similar detections left out of the menu:" << propres.size() - place;
        propres.resize(place);
    }
    std::vector<EntreeFiltreSemblable> const &filtres = propres.empty() ? FiltresParDefaut() : propres;
    auto const memes = [](std::vector<EntreeFiltreSemblable> const &a, std::vector<EntreeFiltreSemblable> const &b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](auto const &x, auto const &y) {
            return x.nom == y.nom && x.idUnique == y.idUnique && x.actif == y.actif;
        });
    };
    // The same list as last time, its entries untouched: nothing to redo.
    // A change of an entry's filter key is seen as it happens (eventFilter).
    QList<QAction *> const presentes = sousMenu->actions();
    // The shortcut applies only when the sub-menu itself is being filled; another menu still has
    // to receive the entries further down.
    if (dans == sousMenu && clesFiltresIntactes && memes(filtres, filtresAffiches) &&
        presentes.size() == static_cast<qsizetype>(filtres.size())) {
        bool intactes = true;
        for (qsizetype i = 0; i < presentes.size() && intactes; ++i) {
            QAction *a = presentes.at(i);
            // Equal lists are not enough: each entry must still be the bar's action for its rank,
            // and its data must still have the type written below.
            intactes = a == barre->DonneAction(kPremierFiltreSemblable + static_cast<int>(i)) &&
                       a->data().metaType() == QMetaType::fromType<qulonglong>();
        }
        if (intactes)
            return static_cast<int>(filtres.size());
    }
    // A copy, because the list compared next time must not depend on this call's local vector.
    filtresAffiches = filtres;
    QList<QAction *> voulues;
    bool creees = false;
    for (EntreeFiltreSemblable const &f : filtres) {
        int const id = kPremierFiltreSemblable + static_cast<int>(voulues.size());
        QAction *action = barre->DonneAction(id);
        // An existing action is reused for its rank, so only a list longer than any before creates
        // entries.
        if (action == nullptr) {
            action = sousMenu->AjouteAction(ElementDeMenu(id, f.nom, QString(), QKeySequence()));
            creees = true;
        }
        // Installing the same filter again does not double it: Qt moves the one already there.
        action->installEventFilter(this);
        action->setText(f.nom);
        action->setEnabled(f.actif);
        QVariant const cle = action->property(kProprieteFiltre);
        // Setting a dynamic property sends an event even here, so the key is written only when it
        // differs in type or value.
        if (cle.metaType() != QMetaType::fromType<QString>() || cle.toString() != f.idUnique)
            action->setProperty(kProprieteFiltre, f.idUnique);
        QVariant const donnee = action->data();
        if (donnee.metaType() != QMetaType::fromType<qulonglong>() ||
            donnee.value<qulonglong>() != kDonneeFiltreSemblable)
            action->setData(QVariant::fromValue<qulonglong>(kDonneeFiltreSemblable));
        voulues.append(action);
    }
    // Must come after the loop: the keys written there passed through eventFilter, which lowered
    // this flag.
    clesFiltresIntactes = true;
    if (creees)
        barre->AssocierActionsDuMenu(sousMenu);
    // The entries stay registered: their identifiers are reused as the list
    // is refilled.
    if (sousMenu->actions() != voulues) {
        for (QAction *a : sousMenu->actions())
            sousMenu->removeAction(a);
        sousMenu->addActions(voulues);
    }
    if (dans != sousMenu && qobject_cast<DMenu *>(dans) != nullptr)
        dans->addActions(voulues);
    // With no filter of its own, the detection gets the two default entries and the answer is 2,
    // so the sub-menu stays open to view with both greyed.
    return static_cast<int>(voulues.size());
}

bool MenusFenCorrecteur::eventFilter(QObject *objet, QEvent *evenement)
{
    // The type is tested first, which makes the cast valid. The event is only observed and goes on
    // its way; the lowered flag makes the next filling check and rewrite the keys.
    if (evenement->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent *>(evenement)->propertyName() == kProprieteFiltre)
        clesFiltresIntactes = false;
    return QObject::eventFilter(objet, evenement);
}

// ---- Opening menus ----

void MenusFenCorrecteur::PriseDesactiveActionsAuBesoin(QMenu *menu)
{
    ICibleMenusCorrecteur *cible = DonneCible();
    if (barre == nullptr || cible == nullptr || menu == nullptr)
        return;
    // Asked for first, so that the adjustments below read the controller after its refresh. A menu
    // matched by none of the branches gets this refresh alone.
    cible->MetsAJourCommandesPermises();
    if (menu == barre->DonneMenu(kMenuEdition))
        AjusteEdition(*cible);
    else if (menu == barre->DonneMenu(kMenuAffichage)) {
        // The text names what choosing the entry will do, so a visible list gives the wording that
        // hides it.
        if (QAction *liste = barre->DonneAction(464))
            liste->setText(hote.ListeDetectionsVisible() ? Localise("Masquer la liste de détections")
                                                          : Localise("Afficher la liste de détections"));
        auto const action = [this](int id) { return DonneAction(id); };
        MetsVisible(action, 466, cible->FavoriCourantRetirable());
        // These two stay hidden whatever the state; being shared actions, they are hidden in other
        // menus that hold them as well.
        MetsVisible(action, 467, false);
        MetsVisible(action, 205, false);
    } else if (menu == barre->DonneMenu(kMenuCorrecteur))
        AjusteCorrecteur(*cible);
    else if (menu == barre->DonneMenu(kMenuDetections))
        AjusteDetections(*cible);
}

void MenusFenCorrecteur::AjusteEdition(ICibleMenusCorrecteur &cible)
{
    if (QAction *annuler = barre->DonneAction(414)) {
        QString const etape = cible.DonneTexteAnnulation();
        QString const prefixe = Localise("Annuler", kElementDeMenu);
        // The step follows the translated verb after a space; when the zone names no step, the
        // verb stands alone and no trailing space is left.
        annuler->setText(etape.isEmpty() ? prefixe : prefixe + QLatin1Char(' ') + etape);
        annuler->setEnabled(cible.PeutAnnuler());
    }
    if (QAction *retablir = barre->DonneAction(415)) {
        QString const etape = cible.DonneTexteRetablissement();
        QString const prefixe = Localise("Rétablir", kElementDeMenu);
        retablir->setText(etape.isEmpty() ? prefixe : prefixe + QLatin1Char(' ') + etape);
        retablir->setEnabled(cible.PeutRetablir());
    }
}

void MenusFenCorrecteur::AjusteCorrecteur(ICibleMenusCorrecteur &cible)
{
    cible.ActualiseFavorisCourant(true);
    MetsActive(barre, 1073, cible.AVoletVoisin(true));
    MetsActive(barre, 1074, cible.AVoletVoisin(false));
    if (QAction *recherche = barre->DonneAction(1075))
        recherche->setText(cible.EstModeRechercheLibre() ? Localise("Masquer la recherche linguistique")
                                                         : Localise("Afficher la recherche linguistique"));
    // A missing action counts as disabled, so a sub-menu whose three languages are all missing is
    // greyed.
    auto const unActif = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            if (QAction *a = barre->DonneAction(id); a && a->isEnabled())
                return true;
        return false;
    };
    if (DMenu *affichees = barre->DonneMenu(kMenuLanguesAffichees))
        affichees->setEnabled(unActif({1076, 1077, 1078}));
    // Languages to process make no sense to the menu under a rephrasing filter, so it is greyed
    // there even if one of its actions is enabled.
    if (DMenu *traitees = barre->DonneMenu(kMenuLanguesTraitees))
        traitees->setEnabled(!cible.FiltreCourantEstReformulation() && unActif({1079, 1080, 1081}));
    hote.ActualiseActionsBarreNavigation();
    ActualiseMenuLangueDocument();
    ActualiseMenuLangueSelection();
}

void MenusFenCorrecteur::AjusteDetections(ICibleMenusCorrecteur &cible)
{
    // The set kept by the last AjusteMenuEtBoutons; it is not asked for again here.
    uint64_t const c = commandesDisponibles;
    bool const masquees = cible.DetectionsIgnoreesMasquees();
    bool const reformulation = hote.EstModeReformulation();
    // Each entry's final visibility, in the order of kVisiblesDetections; an
    // entry is set once.
    auto const actif = [this](size_t i) { return actionsDetections[i] != nullptr && actionsDetections[i]->isEnabled(); };
    // Matched by position: the first value is for 979, which needs bit 3 and an enabled action,
    // the third for 988, which needs bit 5. 1036 and 1037 are opposites on bit 17. Of 1027 and
    // 1029 exactly one shows, or neither in rephrasing mode.
    bool const visibles[] = {(c & B(3)) && actif(0),   (c & B(3)) && actif(1),   (c & B(5)) && actif(2),
                             (c & B(5)) && actif(3),   (c & B(6)) && actif(4),   (c & B(6)) && actif(5),
                             (c & B(46)) && actif(6),  (c & B(46)) && actif(7),  (c & B(8)) && actif(8),
                             (c & B(8)) && actif(9),   actif(10),                actif(11),
                             (c & B(15)) != 0,         (c & B(16)) != 0,         (c & B(17)) != 0,
                             (c & B(17)) == 0,         masquees && !reformulation, !masquees && !reformulation};
    // Catches a list that has grown alone, but not two lists in different orders: add or move an
    // entry in both.
    static_assert(std::size(visibles) == std::size(kVisiblesDetections));
    // The first bound matters before PrepareRegles has run, when the list of actions is still
    // empty.
    for (size_t i = 0; i < actionsDetections.size() && i < std::size(visibles); ++i)
        if (actionsDetections[i] != nullptr)
            actionsDetections[i]->setVisible(visibles[i]);

    // The filters and the articles register their new entries with the bar
    // as they make them.
    if (DMenu *sousMenu = barre->DonneMenu(kMenuAfficherDetections))
        sousMenu->setEnabled(AjouteActionsFiltres(sousMenu) > 0);
    ActualiseMenuDetections();
}
