/*
 * Shows the shares of French and English as clickable rich-text entries, with a menu that chooses
 * which languages are shown or processed. Actualise copies the controller's masks, has
 * DonneEntreesLangues build the HTML entries, then fits the buttons, menu checks and visibility to
 * them. Menu choices and button clicks go back to the controller, which is fetched through the
 * zone at each use and may be null. The size hints measure freshly built entries rather than the
 * buttons, so the width of one form is known while the other is on screen.
 */
#include "Quorvel/correction-zone/ControleLangue.h"

#include <algorithm>
#include <cmath>

#include <QActionGroup>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QHBoxLayout>
#include <QTextDocument>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libappgui/gui/DMenu.h"
#include "libguikit/core/DToolButtonRiche.h"
#include "libguikit/core/TexteRiche.h"
#include "libguikit/core/ThemesQt.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

constexpr char kCleStatsLangue[] = "fenetres_DPI/Correcteur/StatsAffichay_Langue";
constexpr char kProprieteValeur[] = "valeurAssociay";
// A language's bit is its enum value, so a mask can hold several; testing a mask for equality with
// one of these asks whether that language is alone in it.
constexpr int kMasqueFrancais = 1 << static_cast<int>(eLangue::Francais);
constexpr int kMasqueAnglais = 1 << static_cast<int>(eLangue::Anglais);

int LargeurDocument(QString const &html)
{
    // The bar's layout asks for the control's size hints many times a second
    // while a text is analysed, and the entries seldom change: their widths
    // are kept, by text, for the application's font a new document takes and
    // the screen's resolution it is measured at.
    static QHash<QString, int> largeurs;
    static QString police;
    QScreen const *ecran = QGuiApplication::primaryScreen();
    QString const policeCourante = QGuiApplication::font().key() + QChar(u'@') +
                                   QString::number(ecran != nullptr ? ecran->logicalDotsPerInchY() : 0.0);
    // The size is tested before the lookup, so the table can reach 65 entries, and the next call
    // empties it even if its text was stored. This bounds the memory while changing percentages
    // keep producing new texts.
    if (policeCourante != police || largeurs.size() > 64) {
        largeurs.clear();
        police = policeCourante;
    }
    auto const trouvee = largeurs.constFind(html);
    if (trouvee != largeurs.cend())
        return *trouvee;
    QTextDocument document;
    document.setHtml(html);
    // Rounded up: a width of 41.2 cut to 41 would leave the text less room than it needs.
    int const largeur = static_cast<int>(std::ceil(document.size().width()));
    largeurs.insert(html, largeur);
    return largeur;
}

} // namespace

ControleLangue::ControleLangue(IServicesZoneTexte *zone, QWidget *parent) : QFrame(parent), zone(zone)
{
    rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);

    menu = new DMenu(this);
    menu->setIcon(QIcon());
    actionStatsLangue = new QAction(this);
    actionStatsLangue->setCheckable(true);
    // Set before the connection below: PriseStatsLangue flips statsMontrees at each toggled signal
    // instead of reading the check, so a signal sent from here would turn the statistics off while
    // the action shows them as on.
    actionStatsLangue->setChecked(statsMontrees);
    actionStatsLangue->setData(QString::fromLatin1(kCleStatsLangue));
    actionStatsLangue->setVisible(false);
    connect(actionStatsLangue, &QAction::toggled, this, &ControleLangue::PriseStatsLangue);

    groupeAffichage = new QActionGroup(this);
    groupeAffichage->setExclusive(true);
    groupeTraitement = new QActionGroup(this);
    groupeTraitement->setExclusive(true);
    // Values 1 to 3 choose what is shown, 4 to 6 what is processed. They must not overlap, because
    // both groups share one menu in which TrouveActionParValeur returns the first match.
    QAction *tout = CreeActionLangue(TraduisTexteQuorvel("Afficher tout"), 3, groupeAffichage);
    QAction *afficheFr = CreeActionLangue(TraduisTexteQuorvel("Afficher le français seulement"), 1, groupeAffichage);
    QAction *afficheEn = CreeActionLangue(TraduisTexteQuorvel("Afficher l’anglais seulement"), 2, groupeAffichage);
    QAction *traiteTout =
        CreeActionLangue(TraduisTexteQuorvel("Traiter le français et l’anglais"), 6, groupeTraitement);
    QAction *traiteFr = CreeActionLangue(TraduisTexteQuorvel("Traiter le français seulement"), 4, groupeTraitement);
    QAction *traiteEn = CreeActionLangue(TraduisTexteQuorvel("Traiter l’anglais seulement"), 5, groupeTraitement);

    // The preferred language comes first in both groups, French when there is no controller or
    // context. The order is settled here once; Actualise changes only visibility and checks.
    bool anglaisDAbord = false;
    if (CtrlCorrecteur *ctrl = Controleur(); ctrl != nullptr && ctrl->contextePerso != nullptr)
        anglaisDAbord = libparlance::DonneLangueActivePreferee(*ctrl->contextePerso) == eLangue::Anglais;
    menu->addAction(actionStatsLangue);
    menu->addSeparator();
    menu->addAction(tout);
    menu->addAction(anglaisDAbord ? afficheEn : afficheFr);
    menu->addAction(anglaisDAbord ? afficheFr : afficheEn);
    menu->addSeparator();
    menu->addAction(traiteTout);
    menu->addAction(anglaisDAbord ? traiteEn : traiteFr);
    menu->addAction(anglaisDAbord ? traiteFr : traiteEn);
    connect(menu, &QMenu::aboutToShow, this, &ControleLangue::PriseMenuAffiche);

    hide();
}

// The menu, actions, groups and buttons are children of the control, so Qt deletes them with it.
ControleLangue::~ControleLangue() = default;

// Asked of the zone at each call and not kept, so no old pointer is used after the zone changes
// controller. A non-null result also proves that zone is not null, which the click handler relies
// on.
CtrlCorrecteur *ControleLangue::Controleur() const
{
    return zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
}

QAction *ControleLangue::CreeActionLangue(QString const &texte, int valeur, QActionGroup *groupe)
{
    auto *action = new QAction(texte, this);
    action->setCheckable(true);
    action->setToolTip(QString(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(UniChaine(), false)));
    action->setProperty(kProprieteValeur, valeur);
    groupe->addAction(action);
    // triggered is sent for a user's choice but not for setChecked, so the checks Actualise sets
    // do not come back as orders to the controller.
    connect(action, &QAction::triggered, this, &ControleLangue::PriseActionMenu);
    choix.append(action);
    return action;
}

QAction *ControleLangue::TrouveActionParValeur(QWidget *widget, int valeur)
{
    if (widget == nullptr)
        return nullptr;
    for (QAction *action : widget->actions()) {
        QVariant const v = action->property(kProprieteValeur);
        // Separators and the statistics action lack the property. Their invalid variant would read
        // as 0, so the validity test keeps them from matching that value.
        if (v.isValid() && v.toInt() == valeur)
            return action;
    }
    return nullptr;
}

double ControleLangue::BornePourcentage(double pourcentage)
{
    // std::clamp would return NaN unchanged, since both its comparisons are false. The clamping
    // below also lets callers test for exactly 100: a share of 100.3 becomes 100.
    if (std::isnan(pourcentage))
        return 0.0;
    return std::clamp(pourcentage, 0.0, 100.0);
}

QString ControleLangue::DonneTexteBarre(QString const &texte)
{
    // The three-argument arg fills its markers in one pass, so a percent sign followed by a digit
    // inside the text is left alone; chained calls could take it for a marker.
    return QStringLiteral("%1%2%3").arg(QStringLiteral("<span style = \"text-decoration:line-through\">"), texte,
                                        QStringLiteral("</span>"));
}

QString ControleLangue::DonneTexteColore(QString const &texte, QString const &couleur)
{
    return QStringLiteral("%1%2%3").arg(QStringLiteral("<span style = \"color:%1;\">").arg(couleur), texte,
                                        QStringLiteral("</span>"));
}

// Chooses the languages to list, then dresses each label. The percentages are read from the
// controller at each call, but the strike-through uses languesActives as last stored in the
// control.
std::vector<std::pair<eLangue, QString>> ControleLangue::DonneEntreesLangues(bool court) const
{
    std::vector<std::pair<eLangue, QString>> entrees;
    CtrlCorrecteur *ctrl = Controleur();
    if (ctrl == nullptr)
        return entrees;
    double const francais = BornePourcentage(ctrl->DonnePourcentageLangue(static_cast<int>(eLangue::Francais)));
    double const anglais = BornePourcentage(ctrl->DonnePourcentageLangue(static_cast<int>(eLangue::Anglais)));
    bool const offert = ctrl->ChoixLangueEstOffert();
    // With shares of 70 and 30 both languages are listed; with 100 and 0 neither is, unless the
    // choice is offered.
    bool const francaisRetenu = (francais > 0 && francais < 100) || offert;
    bool const anglaisRetenu = (anglais > 0 && anglais < 100) || offert;
    bool francaisActif = true;
    bool anglaisActif = true;
    if (ctrl->contextePerso != nullptr) {
        francaisActif = ctrl->contextePerso->DonnePrefsPrivees().LangueEstActive(eLangue::Francais);
        anglaisActif = ctrl->contextePerso->DonnePrefsPrivees().LangueEstActive(eLangue::Anglais);
    }
    std::vector<eLangue> langues;
    // When the whole text is in a language the user has not activated, the inactive languages are
    // listed instead. With only English inactive and at 100, English alone gets an entry, whether
    // or not the choice is offered.
    if ((!francaisActif && francais == 100) || (!anglaisActif && anglais == 100)) {
        if (!francaisActif)
            langues.push_back(eLangue::Francais);
        if (!anglaisActif)
            langues.push_back(eLangue::Anglais);
    } else {
        if (francaisRetenu)
            langues.push_back(eLangue::Francais);
        if (anglaisRetenu)
            langues.push_back(eLangue::Anglais);
    }
    QString couleur = QStringLiteral("#000000");
    if (ThemesQt *themes = ThemesQt::Instance())
        couleur = themes->DonneCouleur(QStringLiteral("couleurTexteBarreStats")).name(QColor::HexRgb);
    for (std::size_t i = 0; i < langues.size(); ++i) {
        eLangue const l = langues[i];
        UniChaine libelle;
        ctrl->DonneLibelleLangue(libelle, static_cast<int>(l), court);
        // The engine's label is plain text: it must not become markup.
        QString texte = QString(libelle).toHtmlEscaped();
        int const bit = 1 << static_cast<int>(l);
        // A mask of 0 strikes nothing out.
        if (languesActives != 0 && (languesActives & bit) == 0)
            texte = DonneTexteBarre(texte);
        texte = DonneTexteColore(texte, couleur);
        // The comma belongs to the entry before it, so a language's HTML and width also depend on
        // whether another entry follows.
        if (i + 1 < langues.size())
            texte += QStringLiteral(", ");
        entrees.emplace_back(l, texte);
    }
    return entrees;
}

// Without a controller the last masks are kept but the entry list is empty, so the buttons go, the
// choices are hidden and the control hides itself.
void ControleLangue::Actualise()
{
    CtrlCorrecteur *ctrl = Controleur();
    if (ctrl != nullptr) {
        languesAffichees = ctrl->languesAffichees;
        languesActives = ctrl->languesActives;
    }
    std::vector<std::pair<eLangue, QString>> const entrees = DonneEntreesLangues(formeCourte);
    // The percentages move many times a second while a text is analysed, the
    // languages shown seldom: the same languages in the same order keep their
    // buttons, which then only take their new texts.
    bool garde = static_cast<std::size_t>(boutons.size()) == entrees.size();
    // A null QPointer, left by a button deleted elsewhere, also forces a rebuild.
    for (qsizetype i = 0; garde && i < boutons.size(); ++i) {
        DToolButtonRiche const *bouton = boutons[i].first;
        garde = bouton != nullptr &&
                bouton->property("langueControle").toInt() == static_cast<int>(entrees[static_cast<std::size_t>(i)].first);
    }
    if (!garde) {
        // deleteLater keeps an old button alive until control returns to the event loop, so a
        // signal handler still running on it can finish.
        for (auto &[bouton, texte] : boutons)
            if (bouton)
                bouton->deleteLater();
        boutons.clear();
    }

    QString resume;
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        auto const &[langue, html] = entrees[i];
        DToolButtonRiche *bouton = nullptr;
        if (garde) {
            auto &[existant, texte] = boutons[static_cast<qsizetype>(i)];
            bouton = existant;
            // As a new button would be: no width fixed by an earlier form, the
            // state the current prism asks for.
            bouton->setMinimumWidth(0);
            bouton->setMaximumWidth(QWIDGETSIZE_MAX);
            bouton->setEnabled(BoutonsPermis());
            if (texte != html) {
                texte = html;
                bouton->setHtml(html);
            }
        } else {
            bouton = CreeBoutonLangue(langue);
            rangee->addWidget(bouton);
            boutons.append({bouton, html});
            bouton->setHtml(html);
        }
        // Hidden statistics take no room in the bar.
        bouton->setVisible(statsMontrees);
        // Buttons hidden by the switch still exist, so the summary that becomes the switch's own
        // text stays filled.
        resume += bouton->text();
    }
    actionStatsLangue->setVisible(entrees.size() > 1);
    actionStatsLangue->setText(resume);

    bool const offert = ctrl != nullptr && ctrl->ChoixLangueEstOffert();
    for (QAction *action : choix)
        action->setVisible(offert);
    if (offert) {
        // The display group takes its check from the mask only while nothing in it is checked; the
        // processing group below follows its mask at each refresh. A mask that is not exactly one
        // language selects 3 or 6.
        if (groupeAffichage->checkedAction() == nullptr) {
            int const valeur = languesAffichees == kMasqueFrancais ? 1 : languesAffichees == kMasqueAnglais ? 2 : 3;
            if (QAction *a = TrouveActionParValeur(menu, valeur))
                a->setChecked(true);
        }
        int const valeur = languesActives == kMasqueFrancais ? 4 : languesActives == kMasqueAnglais ? 5 : 6;
        if (QAction *a = TrouveActionParValeur(menu, valeur))
            a->setChecked(true);
    }
    // A lone entry, as when the whole text is in an inactive language, shows the control only if
    // the choice is offered.
    setVisible(entrees.size() > 1 || offert);
    updateGeometry();
}

DToolButtonRiche *ControleLangue::CreeBoutonLangue(eLangue langue)
{
    auto *bouton = new DToolButtonRiche(this);
    bouton->setObjectName(QStringLiteral("BoutonLangue"));
    bouton->setAutoRaise(true);
    // Actualise reads this property back to decide whether the button can be kept. The click
    // handler captures the same language by value, so a button must keep its language for life.
    bouton->setProperty("langueControle", static_cast<int>(langue));
    if (!BoutonsPermis())
        bouton->setEnabled(false);
    connect(bouton, &QToolButton::clicked, this, [this, langue] {
        if (TexteEstDansAutreLangue())
            return;
        CtrlCorrecteur *c = Controleur();
        if (c == nullptr)
            return;
        // The signal goes out last, so its receivers run after the prism and the displayed
        // language have been requested.
        zone->SelectionnePrismeDeZone(Prisme::FiltreLangues());
        c->ChangeLanguesAffichees(1 << static_cast<int>(langue));
        emit SignalLangueCliquay(langue);
    });
    return bouton;
}

bool ControleLangue::BoutonsPermis() const
{
    // The rephrasing prisms show no language choice.
    CtrlCorrecteur *ctrl = Controleur();
    // A null controller, prism or rephrasing filter leaves the buttons enabled; the filter itself
    // and its descendants disable them.
    return !(ctrl != nullptr && ctrl->prismeCourant != nullptr && Prisme::FiltreReformulation() != nullptr &&
             ctrl->prismeCourant->DescendantDeOuEgal(Prisme::FiltreReformulation()));
}

// Only the lowest active bit counts: with an active mask of 6 the loop stops at bit 1 and never
// looks at bit 2. The result is true when the text is wholly in the other of the two languages,
// and false when that lowest bit is neither French nor English.
bool ControleLangue::TexteEstDansAutreLangue() const
{
    CtrlCorrecteur *ctrl = Controleur();
    if (ctrl == nullptr || ctrl->contextePerso == nullptr)
        return false;
    uint32_t const actives = ctrl->contextePerso->DonnePrefsPrivees().LanguesActives();
    int bas = -1;
    for (int bit = 0; bit <= 3; ++bit)
        if ((actives & (1u << bit)) != 0) {
            bas = bit;
            break;
        }
    if (bas == static_cast<int>(eLangue::Francais))
        return BornePourcentage(ctrl->DonnePourcentageLangue(static_cast<int>(eLangue::Anglais))) == 100;
    if (bas == static_cast<int>(eLangue::Anglais))
        return BornePourcentage(ctrl->DonnePourcentageLangue(static_cast<int>(eLangue::Francais))) == 100;
    return false;
}

// Rewrites the existing buttons and creates none. If the number of entries has changed since the
// last Actualise the buttons are left alone, but formeCourte is already set, so the next Actualise
// uses the new form.
void ControleLangue::MetsFormeLongue(bool longue)
{
    formeCourte = !longue;
    std::vector<std::pair<eLangue, QString>> const entrees = DonneEntreesLangues(formeCourte);
    if (static_cast<std::size_t>(boutons.size()) == entrees.size()) {
        for (qsizetype i = 0; i < boutons.size(); ++i) {
            boutons[i].second = entrees[static_cast<std::size_t>(i)].second;
            if (DToolButtonRiche *bouton = boutons[i].first) {
                bouton->setHtml(boutons[i].second);
                // Fixed to the same measure the size hints add up; Actualise lifts the limit on
                // the buttons it keeps.
                bouton->setFixedWidth(LargeurDocument(boutons[i].second));
            }
        }
    }
    adjustSize();
}

QList<DToolButtonRiche *> ControleLangue::DonneBoutons() const
{
    QList<DToolButtonRiche *> resultat;
    for (auto const &[bouton, texte] : boutons)
        if (bouton)
            resultat.append(bouton);
    return resultat;
}

int ControleLangue::LargeurEntrees(bool court) const
{
    if (!statsMontrees)
        return 0;
    int largeur = 0;
    for (auto const &[langue, html] : DonneEntreesLangues(court))
        largeur += LargeurDocument(html);
    return largeur;
}

int ControleLangue::DonneLargeurFormeCourte() const
{
    return LargeurEntrees(true);
}

QSize ControleLangue::minimumSizeHint() const
{
    // The QPointer may have become null, in which case the height is 0, as it is without buttons.
    int const hauteur = !boutons.isEmpty() && boutons.front().first ? boutons.front().first->sizeHint().height() : 0;
    return QSize(DonneLargeurFormeCourte(), hauteur);
}

QSize ControleLangue::sizeHint() const
{
    QSize const minimum = minimumSizeHint();
    if (formeCourte)
        return minimum;
    return QSize(LargeurEntrees(false), minimum.height());
}

// Relies on sender(), so it must be reached through an action's signal; a direct call finds no
// action and returns.
void ControleLangue::PriseActionMenu()
{
    auto *action = qobject_cast<QAction *>(sender());
    CtrlCorrecteur *ctrl = Controleur();
    if (action == nullptr || ctrl == nullptr)
        return;
    switch (action->property(kProprieteValeur).toInt()) {
    case 1:
        languesAffichees = kMasqueFrancais;
        ctrl->MetsLanguesAffichees(languesAffichees);
        break;
    case 2:
        languesAffichees = kMasqueAnglais;
        ctrl->MetsLanguesAffichees(languesAffichees);
        break;
    case 3:
        languesAffichees = 14;
        ctrl->MetsLanguesAffichees(languesAffichees);
        break;
    case 4:
        languesActives = kMasqueFrancais;
        ctrl->MetsLanguesActives(languesActives);
        break;
    case 5:
        languesActives = kMasqueAnglais;
        ctrl->MetsLanguesActives(languesActives);
        break;
    case 6:
        languesActives = kMasqueFrancais | kMasqueAnglais;
        ctrl->MetsLanguesActives(languesActives);
        break;
    default:
        break;
    }
}

// The busy state is read each time the menu opens. The statistics switch is not in choix, so it is
// not disabled with the others.
void ControleLangue::PriseMenuAffiche()
{
    CtrlCorrecteur *ctrl = Controleur();
    bool const occupe = ctrl != nullptr && ctrl->occupay;
    for (QAction *action : choix)
        action->setEnabled(!occupe);
}

void ControleLangue::PriseStatsLangue()
{
    statsMontrees = !statsMontrees;
    // Brings the buttons' visibility up to date before the bar is called; the direct connection
    // then runs the bar's method before this one returns.
    Actualise();
    // The bar that holds the control lays its statistics out again.
    if (QWidget *barre = parentWidget())
        QMetaObject::invokeMethod(barre, "ActualiseStats", Qt::DirectConnection);
}
