/*
 * Lays out one inflection box from its description: a row of radio buttons if the description has
 * any, then one label and field per inflection type. Each field carries its own inflection as a Qt
 * property, and each button is a key to its selection, so the slots find out from sender() what
 * changed without any per-row object. The slots store nothing themselves; they pass the edited
 * form or the chosen selection to the word panel. Connecte and Deconnecte decide whether edits
 * reach those slots at all.
 */
#include "Quorvel/personal-dictionary-editor/PanneauFlexionQt.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "libguikit/core/DRadioButton.h"
#include "libguikit/style/DStyleProxy.h"
#include "libguikit/style/ReglesTexteRiche.h"
#include "libparlance/engine/ContextePerso.h"

namespace {
// Key of the dynamic property that AjouteRangee writes and DonneFlexionChamp reads; both must use
// the same name, or the type read back is that of an empty inflection.
char const kProprieteFlexion[] = "PanneauFlexion";
} // namespace

PanneauFlexionAbsQt::PanneauFlexionAbsQt(PanneauEditionDicoPersoAbs *panneau, QWidget *parent, uint8_t sorte)
    : QGroupBox(parent), PanneauFlexionAbs(panneau, sorte)
{
    // A local static, so the type name is registered once, when the first box is built, and not
    // for each box.
    static int const enregistre = qRegisterMetaType<rdico::PanneauFlexions::Flexion>("rdico::PanneauFlexions::Flexion");
    (void)enregistre;
    // Without a panel the title is empty, and so are the labels, since Localise gets its context
    // from the panel too.
    setTitle(panneau != nullptr ? QString(panneau->DonneLibelleFlexions()) : QString());
    setObjectName(QStringLiteral("PanneauFlexion"));
    QPalette palette = this->palette();
    // Only the disabled text colour is replaced, by the application's; the rest of the box's
    // palette is kept.
    palette.setBrush(QPalette::Disabled, QPalette::WindowText,
                     QBrush(QApplication::palette().color(QPalette::Disabled, QPalette::WindowText)));
    setPalette(palette);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setVerticalSpacing(5);

    rdico::PanneauFlexions const &description = DonneDescription();
    bool const avecBoutons = !description.BoutonsSelection().EstVide();
    if (avecBoutons) {
        auto *cadre = new QFrame(this);
        cadre->setObjectName(QStringLiteral("PanneauBoutonsFlexion"));
        auto *h = new QHBoxLayout(cadre);
        h->setContentsMargins(0, 0, 0, 0);
        cadre->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *groupe = new QButtonGroup(cadre);
        // Checking one button unchecks the previous one, so a single click makes two buttons
        // change state; PriseRdFlexionModifiay filters out the second.
        groupe->setExclusive(true);
        for (rdico::PanneauFlexions::BoutonSelection const &b : description.BoutonsSelection()) {
            QString const libelle = Localise(b.Etiquette());
            auto *bouton = new DRadioButton(libelle, cadre, true, groupe);
            bouton->setObjectName(QStringLiteral("ControleFlexion"));
            h->addWidget(bouton);
            // The map is sorted by pointer, which says nothing about position; ordre keeps the
            // display order alongside it. Both are filled together, so a button in ordre has its
            // entry in the map.
            selections[bouton] = b;
            ordre.push_back(bouton);
            if (AccessibiliteOuvrages::EstActive()) {
                bouton->MetsNomAccessible(libelle);
                setFocusPolicy(Qt::TabFocus);
            }
        }
        h->addStretch(1);
        // The buttons take row 0 and the separator row 1, each across both columns, which leaves
        // the fields to start at row 2.
        grille->addWidget(cadre, 0, 0, 1, 2);
    }
    if (!description.Flexions().EstVide()) {
        if (avecBoutons) {
            auto *ligne = new QFrame(this);
            ligne->setObjectName(QStringLiteral("LigneHorizontale"));
            ligne->setFrameShape(QFrame::HLine);
            grille->addWidget(ligne, 1, 0, 1, 2);
        }
        for (rdico::PanneauFlexions::Flexion const &f : description.Flexions())
            AjouteRangee(f);
    }
}

PanneauFlexionAbsQt::~PanneauFlexionAbsQt() = default;

QString PanneauFlexionAbsQt::Localise(ChaineLocalisable const &texte) const
{
    ContextePerso const *contexte =
        DonnePanneauEdition() != nullptr ? DonnePanneauEdition()->DonneContextePerso() : nullptr;
    return contexte != nullptr ? QString(UniChaine(Localiser(*contexte, texte))) : QString();
}

void PanneauFlexionAbsQt::AjouteRangee(rdico::PanneauFlexions::Flexion const &flexion)
{
    // The label goes through the rich text rules first, and the format is then set explicitly so
    // that QLabel does not guess it from the content.
    auto *libelle = new QLabel(texte_riche_style::InterpretePourAffichage(UniChaine(Localise(flexion.Etiquette())),
                                                       DStyleProxy::DonneReglesDeBase()),
                               this);
    libelle->setTextFormat(Qt::RichText);
    libelle->setObjectName(QStringLiteral("ControleFlexion"));
    auto *champ = new QLineEdit(this);
    champ->setPlaceholderText(Localise(flexion.PlaceHolder()));
    // The whole inflection is stored, not just its type, because MontreRangee needs the
    // placeholder again later.
    champ->setProperty(kProprieteFlexion, QVariant::fromValue(flexion));
    // A second row of a type already listed takes its place in the map; the
    // first one's widgets stay in the grid, hidden, so that nothing is lost.
    if (auto const it = rangees.find(flexion.Type()); it != rangees.end()) {
        it->second.first->hide();
        it->second.second->hide();
    }
    // From here on the getters, Connecte and Deconnecte see only the newest row of this type.
    rangees[flexion.Type()] = std::make_pair(libelle, champ);
    // An empty grid still counts one row: the first row of a box without
    // buttons goes in row 0, not under an empty one.
    int const rangee = grille->count() == 0 ? 0 : grille->rowCount();
    // With buttons and a separator, rowCount() is 2, so the fields go to rows 2, 3, 4; without
    // them, the first goes to row 0 and the next to row 1.
    grille->addWidget(libelle, rangee, 0);
    grille->addWidget(champ, rangee, 1);
}

QLineEdit *PanneauFlexionAbsQt::DonneChamp(uint8_t type) const
{
    auto const it = rangees.find(type);
    return it != rangees.end() ? it->second.second : nullptr;
}

QLabel *PanneauFlexionAbsQt::DonneLibelle(uint8_t type) const
{
    auto const it = rangees.find(type);
    return it != rangees.end() ? it->second.first : nullptr;
}

rdico::PanneauFlexions::Flexion PanneauFlexionAbsQt::DonneFlexionChamp(QLineEdit const *champ)
{
    // A null field, or one without the property, gives a default inflection instead of failing.
    return champ != nullptr ? champ->property(kProprieteFlexion).value<rdico::PanneauFlexions::Flexion>()
                            : rdico::PanneauFlexions::Flexion();
}

void PanneauFlexionAbsQt::MontreRangee(uint8_t type, bool visible)
{
    auto const it = rangees.find(type);
    if (it == rangees.end())
        return;
    it->second.first->setVisible(visible);
    it->second.second->setVisible(visible);
    // Hiding a row also empties its placeholder; showing it reads the text back from the
    // inflection stored on the field. The typed text is left alone either way.
    it->second.second->setPlaceholderText(visible ? Localise(DonneFlexionChamp(it->second.second).PlaceHolder())
                                                  : QString());
}

void PanneauFlexionAbsQt::MetsTexteRangee(UniChaine const &texte, uint8_t type)
{
    QLineEdit *champ = DonneChamp(type);
    // The field the user is typing in keeps what he types.
    if (champ == nullptr || champ->hasFocus())
        return;
    QString const q(texte);
    // Setting an identical text would still move the cursor and drop the undo history, so it is
    // skipped.
    if (champ->text() != q)
        champ->setText(q);
}

void PanneauFlexionAbsQt::Deconnecte()
{
    for (auto const &[type, r] : rangees) {
        // Cuts every connection from the field to this box and must come before clear(): otherwise
        // emptying the field would be reported as an edit to an empty form. The focused field is
        // disconnected too, but keeps its text.
        r.second->disconnect(this);
        if (!r.second->hasFocus())
            r.second->clear();
    }
}

void PanneauFlexionAbsQt::Connecte()
{
    for (auto const &[type, r] : rangees) {
        // The unique connection makes a second Connecte without a Deconnecte harmless: an edit is
        // still reported once.
        connect(r.second, &QLineEdit::textChanged, this, &PanneauFlexionAbsQt::PriseChampEditionModifiay,
                Qt::UniqueConnection);
        connect(r.second, &QLineEdit::editingFinished, this, &PanneauFlexionAbsQt::PriseEditionTerminay,
                Qt::UniqueConnection);
    }
}

void PanneauFlexionAbsQt::PriseChampEditionModifiay(QString const &texte)
{
    // sender() is null when the slot is called directly, not by a signal; nothing is reported
    // then.
    auto *champ = qobject_cast<QLineEdit *>(sender());
    if (champ == nullptr || DonnePanneauEdition() == nullptr)
        return;
    DonnePanneauEdition()->TraiteFormeFlechieModifiee(UniChaine(texte), DonneFlexionChamp(champ).Type());
}

void PanneauFlexionAbsQt::PriseEditionTerminay()
{
    auto *champ = qobject_cast<QLineEdit *>(sender());
    if (champ == nullptr || DonnePanneauEdition() == nullptr)
        return;
    // editingFinished comes on Enter as well as on loss of focus. Only in the second case does the
    // cursor go back to the start, which shows the beginning of a form too long for the field.
    if (!champ->hasFocus())
        champ->setCursorPosition(0);
    uint8_t const type = DonneFlexionChamp(champ).Type();
    // The text sent is the one the panel gives for this type, not the one read from the field.
    DonnePanneauEdition()->TraiteFormeFlechieModifiee(DonnePanneauEdition()->DonneTexteFormeFlechie(type), type);
}

// ---------------------------------------------------------------------------

PanneauFlexionFr::PanneauFlexionFr(PanneauEditionDicoPersoAbs *panneau, QWidget *parent, uint8_t sorte)
    : PanneauFlexionAbsQt(panneau, parent, sorte)
{
}

std::vector<DRadioButton *> PanneauFlexionFr::DonneBoutons() const
{
    return ordre;
}

void PanneauFlexionFr::AppliqueSelection(std::vector<uint8_t> const &types,
                                         rdico::PanneauFlexions::BoutonSelection bouton, bool actif)
{
    // voulue may refer into bouton, so bouton is moved from only after the loop.
    auto const &voulue = bouton.Selection();
    for (DRadioButton *b : ordre) {
        auto const &sel = selections[b].Selection();
        // Sizes are compared first because std::equal would otherwise read past a shorter second
        // list. Order counts: {1, 2} matches neither {1, 2, 3} nor {2, 1}. If no button matches,
        // the current check stays as it is.
        if (sel.Taille() == voulue.Taille() && std::equal(sel.begin(), sel.end(), voulue.begin()))
            b->MetsCochay(true);
        // Applies to each button, matching or not.
        b->setEnabled(actif);
    }
    PanneauFlexionAbs::AppliqueSelection(types, std::move(bouton), actif);
}

void PanneauFlexionFr::Deconnecte()
{
    for (DRadioButton *b : ordre)
        b->disconnect(this);
    // DeconnecteSignaux reaches this override through the virtual call, so the base version has to
    // be called here for the fields to be disconnected as well.
    PanneauFlexionAbsQt::Deconnecte();
}

void PanneauFlexionFr::Connecte()
{
    for (DRadioButton *b : ordre)
        connect(b, &DBoutonAbstrait::SignalCochageChangay, this, &PanneauFlexionFr::PriseRdFlexionModifiay,
                Qt::UniqueConnection);
    PanneauFlexionAbsQt::Connecte();
}

void PanneauFlexionFr::PriseRdFlexionModifiay(bool coche)
{
    // The button that loses its check in the exclusive group does not act.
    if (!coche || DonnePanneauEdition() == nullptr)
        return;
    // The cast pointer serves only as a search key; a null or unknown sender is simply not found.
    auto const it = selections.find(static_cast<DRadioButton *>(sender()));
    if (it == selections.end())
        return;
    // A local copy, so the selection handed over does not depend on the map entry while the panel
    // handles the change.
    rdico::PanneauFlexions::BoutonSelection const copie = it->second;
    DonnePanneauEdition()->TraiteSelectionFlexionsModifiee(copie);
}
