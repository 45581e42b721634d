#include "libguikit/composites/DEditeurAvecFormattage.h"

#include <climits>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "libcorekit/platform/FureteurExterne.h"
#include "libguikit/composites/EditeurDeLien.h"
#include "libguikit/composites/HtmlLimite.h"
#include "libguikit/core/LocalisationGui.h"
#include "libguikit/style/DStyleProxy.h"
#include "libguikit/views/DDefileurTactile.h"

namespace {

constexpr ChaineLocalisable kModifierLeLien("Modifier le lien...", "", "GUI");
constexpr ChaineLocalisable kSuivreLeLien("Suivre le lien", "", "GUI");
constexpr ChaineLocalisablePluriel kCaracteresRestants("{1} caract\xC3\xA8re restant",
                                                       "{1} caract\xC3\xA8res restants", "", "GUI");

// The keys that still work in a full editor.
bool EstToucheDeplacementOuEffacement(int touche)
{
    switch (touche) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

int LongueurTexte(QTextEdit const *editeur)
{
    return static_cast<int>(editeur->toPlainText().size());
}

} // namespace

DEditeurAvecFormattage::DEditeurAvecFormattage(QWidget *parent) : QFrame(parent)
{
    editeur = new QTextEdit(this);
    editeur->setDocument(new DocumentSansRessources(editeur));
    defileur = new DDefileurTactile(editeur);
    editeurConversion = new QTextEdit(this);
    editeurConversion->setDocument(new DocumentSansRessources(editeurConversion));
    editeurConversion->hide();
    connect(editeur, &QTextEdit::textChanged, this, &DEditeurAvecFormattage::PriseChangementTexte);
    editeur->installEventFilter(this);
}

DEditeurAvecFormattage::~DEditeurAvecFormattage() = default;

int DEditeurAvecFormattage::DonnePositionDuCurseur() const
{
    return editeur->textCursor().position();
}

void DEditeurAvecFormattage::MetsPositionDuCurseur(int position)
{
    QTextCursor curseur = editeur->textCursor();
    curseur.setPosition(qBound(0, position, editeur->document()->characterCount() - 1));
    editeur->setTextCursor(curseur);
}

UniChaine DEditeurAvecFormattage::DonneTexteRiche() const
{
    return DonneTexteRiche(*editeur->document(), maximum);
}

UniChaine DEditeurAvecFormattage::DonneTexteRiche(QTextDocument const &document, int max) const
{
    return UniChaine(ConvertisEnHtmlLimite(document, max, balisesAEchapper));
}

void DEditeurAvecFormattage::MetsNombreMaxCaracteres(int max)
{
    maximum = max;
}

void DEditeurAvecFormattage::MetsPlaceholder(UniChaine const &texte)
{
    DocumentSansRessources document;
    document.setHtml(QString(texte));
    editeur->setPlaceholderText(document.toPlainText());
}

void DEditeurAvecFormattage::MetsTexteRiche(UniChaine const &texte)
{
    QString html = texte;
    if (!html.startsWith(QLatin1String("<html>")))
        html.prepend(QLatin1String("<html>"));
    if (!html.endsWith(QLatin1String("</html>")))
        html.append(QLatin1String("</html>"));
    editeur->setText(html);
}

bool DEditeurAvecFormattage::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet != editeur || evenement->type() != QEvent::KeyPress)
        return QFrame::eventFilter(objet, evenement);
    auto *touche = static_cast<QKeyEvent *>(evenement);
    if (touche->matches(QKeySequence::Paste)) {
        touche->accept();
        ColleTexteLimite();
        return true;
    }
    bool const ctrl = (touche->modifiers() & Qt::ControlModifier) != 0;
    if (!ctrl && !EstToucheDeplacementOuEffacement(touche->key()) && !editeur->textCursor().hasSelection() &&
        LongueurTexte(editeur) >= maximum) {
        touche->accept();
        return true;
    }
    return QFrame::eventFilter(objet, evenement);
}

void DEditeurAvecFormattage::ColleTexteLimite()
{
    QTextCursor const selection = editeur->textCursor();
    int const longueurSelection = selection.selectionEnd() - selection.selectionStart();
    int const avant = LongueurTexte(editeur);
    qint64 const place = static_cast<qint64>(maximum) + longueurSelection - avant;
    if (place <= 0)
        return;
    editeurConversion->clear();
    editeurConversion->paste();
    QString const html = DonneTexteRiche(*editeurConversion->document(), static_cast<int>(qMin<qint64>(place, INT_MAX)));
    editeurConversion->clear();
    int position = DonnePositionDuCurseur();
    if (selection.hasSelection() && selection.position() == selection.selectionEnd())
        position -= longueurSelection;
    enCollage = true;
    QTextCursor curseur = editeur->textCursor();
    curseur.beginEditBlock();
    curseur.removeSelectedText();
    if (!html.isEmpty())
        curseur.insertHtml(html);
    curseur.endEditBlock();
    enCollage = false;
    editeur->setTextCursor(curseur);
    MetsPositionDuCurseur(longueurSelection + position + LongueurTexte(editeur) - avant);
    // One signal for the whole paste.
    Q_EMIT SignalTexteAChangay();
}

void DEditeurAvecFormattage::PriseChangementTexte()
{
    if (enAnnulation || enCollage)
        return;
    if (LongueurTexte(editeur) > maximum && editeur->document()->isUndoAvailable()) {
        enAnnulation = true;
        editeur->undo();
        enAnnulation = false;
        return;
    }
    Q_EMIT SignalTexteAChangay();
}

DEditeurAvecFormattageWYSIWYG::DEditeurAvecFormattageWYSIWYG(QWidget *parent) : DEditeurAvecFormattage(parent)
{
    QTextEdit *edit = PreteQTextEdit();
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    edit->setFrameStyle(QFrame::NoFrame);
    edit->setContentsMargins(0, 0, 0, 0);
    connect(edit, &QTextEdit::cursorPositionChanged, this, &DEditeurAvecFormattageWYSIWYG::PriseMiseAJourBouton);
    auto *rangee = new QHBoxLayout;
    rangee->setContentsMargins(3, 1, 5, 1);
    rangee->setSpacing(3);
    boutonGras = new QToolButton(this);
    boutonItalique = new QToolButton(this);
    boutonLien = new QToolButton(this);
    AppliqueStyleBoutonFormattage(boutonGras, false);
    AppliqueStyleBoutonFormattage(boutonItalique, false);
    AppliqueStyleBoutonFormattage(boutonLien, true);
    boutonGras->setIcon(QIcon(QStringLiteral(":/Images/Bold.svg")));
    boutonItalique->setIcon(QIcon(QStringLiteral(":/Images/Italic.svg")));
    boutonLien->setIcon(QIcon(QStringLiteral(":/Images/Link.svg")));
    connect(boutonGras, &QToolButton::clicked, this, [this] { PriseBouton(eBoutonGras); });
    connect(boutonItalique, &QToolButton::clicked, this, [this] { PriseBouton(eBoutonItalique); });
    connect(boutonLien, &QToolButton::clicked, this, [this] { PriseBouton(eBoutonLien); });
    labelCarsRestants = new QLabel(this);
    connect(edit, &QTextEdit::textChanged, this, &DEditeurAvecFormattageWYSIWYG::PriseActualiseLblNbCarsRestants);
    editeurLien = new EditeurDeLien(edit, this, 32767, 256, 256);
    dialogueLien = new DDialogueAjoutLien(editeurLien, this);
    if (QAccessible::isActive()) {
        edit->setTabChangesFocus(true);
        for (QToolButton *b : {boutonGras, boutonItalique, boutonLien})
            b->setFocusPolicy(Qt::TabFocus);
    }
    rangee->addWidget(boutonGras);
    rangee->addWidget(boutonItalique);
    rangee->addWidget(boutonLien);
    rangee->addStretch();
    rangee->addWidget(labelCarsRestants);
    auto *separateur = new QFrame(this);
    separateur->setObjectName(QStringLiteral("DEditeurAvecFormattageWYSIWYGSeparateur"));
    separateur->setFrameStyle(QFrame::HLine);
    separateur->setContentsMargins(0, 0, 0, 0);
    separateur->setFixedHeight(1);
    disposition->addWidget(edit);
    disposition->addWidget(separateur);
    disposition->addLayout(rangee);
    editeurLien->hide();
    edit->installEventFilter(this);
    // Presses on the text area itself reach the viewport: the link menu is offered
    // there for the context menu.
    edit->viewport()->installEventFilter(this);
}

DEditeurAvecFormattageWYSIWYG::~DEditeurAvecFormattageWYSIWYG() = default;

void DEditeurAvecFormattageWYSIWYG::AppliqueStyleBoutonFormattage(QToolButton *bouton, bool estBoutonLien)
{
    bouton->setProperty(DStyleProxy::DonneNomAttributStyleBoutonSansDecalage(), true);
    bouton->setAutoRaise(true);
    bouton->setFixedSize(24, 24);
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setCheckable(!estBoutonLien);
}

void DEditeurAvecFormattageWYSIWYG::CacheLimiteCaracteres()
{
    labelCarsRestants->hide();
}

QToolButton *DEditeurAvecFormattageWYSIWYG::PreteBouton(mesIdentificateurBouton bouton) const
{
    switch (bouton) {
    case eBoutonGras:
        return boutonGras;
    case eBoutonItalique:
        return boutonItalique;
    case eBoutonLien:
        return boutonLien;
    }
    return nullptr;
}

QTextCursor DEditeurAvecFormattageWYSIWYG::DonneQTextCursor() const
{
    QTextCursor curseur = PreteQTextEdit()->textCursor();
    if (curseur.hasSelection() && curseur.position() < curseur.selectionEnd()) {
        int const debut = curseur.selectionStart();
        int const fin = curseur.selectionEnd();
        curseur.setPosition(debut);
        curseur.setPosition(fin, QTextCursor::KeepAnchor);
    }
    return curseur;
}

void DEditeurAvecFormattageWYSIWYG::OuvreDialogueLien(bool modification)
{
    dialogueLien->MetsModeModification(modification);
    dialogueLien->RemplisChamps();
    dialogueLien->open();
}

void DEditeurAvecFormattageWYSIWYG::PriseBouton(mesIdentificateurBouton identificateurBouton)
{
    QTextCursor curseur = DonneQTextCursor();
    QTextCharFormat const actuel = curseur.charFormat();
    QTextCharFormat changement;
    switch (identificateurBouton) {
    case eBoutonGras:
        changement.setFontWeight(actuel.fontWeight() == QFont::Bold ? QFont::Normal : QFont::Bold);
        break;
    case eBoutonItalique:
        changement.setFontItalic(!actuel.fontItalic());
        break;
    case eBoutonLien:
        OuvreDialogueLien(!editeurLien->PreteMonLienSource().isEmpty() && !editeurLien->PreteMonTitreLien().isEmpty());
        break;
    }
    curseur.mergeCharFormat(changement);
    Q_EMIT SignalTexteAChangay();
    PreteQTextEdit()->setTextCursor(curseur);
    PreteQTextEdit()->setFocus();
    PriseMiseAJourBouton();
}

void DEditeurAvecFormattageWYSIWYG::PriseMiseAJourBouton()
{
    QTextCharFormat const format = DonneQTextCursor().charFormat();
    boutonGras->setChecked(format.fontWeight() == QFont::Bold);
    boutonItalique->setChecked(format.fontItalic());
}

void DEditeurAvecFormattageWYSIWYG::PriseActualiseLblNbCarsRestants()
{
    ActualiseLblNbCarsRestants();
}

void DEditeurAvecFormattageWYSIWYG::ActualiseLblNbCarsRestants()
{
    qint64 const restants =
        static_cast<qint64>(DonneNombreMaxCaracteres()) - PreteQTextEdit()->toPlainText().size();
    editeurLien->MetsNbCarsRestant(static_cast<int>(qBound<qint64>(qint64{INT_MIN}, restants, qint64{INT_MAX})));
    QString texte = LocaliserPourGuiPluriel(kCaracteresRestants, static_cast<uint64_t>(qAbs(restants)));
    texte.replace(QStringLiteral("{1}"), QString::number(restants));
    labelCarsRestants->setText(texte);
}

bool DEditeurAvecFormattageWYSIWYG::MenuLien(QPoint const &positionGlobale)
{
    QTextEdit *edit = PreteQTextEdit();
    QPointer<QMenu> menu = edit->createStandardContextMenu();
    QList<QAction *> const siens = menu->actions();
    QAction *avant = siens.isEmpty() ? nullptr : siens.first();
    auto *modifier = new QAction(LocaliserPourGui(kModifierLeLien), menu);
    auto *suivre = new QAction(LocaliserPourGui(kSuivreLeLien), menu);
    modifier->setObjectName(QStringLiteral("modifierLien"));
    suivre->setObjectName(QStringLiteral("suivreLien"));
    menu->insertAction(avant, modifier);
    menu->insertAction(avant, suivre);
    menu->insertSeparator(avant);
    QString const adresse = editeurLien->PreteMonLienSource();
    QAction *choix = nullptr;
    for (QAction *action : {modifier, suivre})
        connect(action, &QAction::triggered, menu, [&choix, action] { choix = action; });
    QAction *rendue = menu->exec(positionGlobale);
    if (choix == nullptr)
        choix = rendue;
    delete menu.data();
    if (choix == modifier) {
        OuvreDialogueLien(true);
        return true;
    }
    if (choix == suivre) {
        // Only web addresses are opened from a note.
        if (EstAdresseWebPermise(adresse))
            LanceUnURL(DonneContexteLocalisationGui(), DonneLocaleGui(), UniChaine(adresse));
    }
    return false;
}

bool DEditeurAvecFormattageWYSIWYG::eventFilter(QObject *objet, QEvent *evenement)
{
    QTextEdit *edit = PreteQTextEdit();
    // The base class watches the editor from its own construction on.
    if (editeurLien == nullptr)
        return DEditeurAvecFormattage::eventFilter(objet, evenement);
    bool const dansLien =
        !editeurLien->PreteMonLienSource().isEmpty() && !editeurLien->PreteMonTitreLien().isEmpty();
    if (objet == edit->viewport()) {
        if (evenement->type() == QEvent::ContextMenu && dansLien) {
            MenuLien(static_cast<QContextMenuEvent *>(evenement)->globalPos());
            return true;
        }
        return DEditeurAvecFormattage::eventFilter(objet, evenement);
    }
    if (objet != edit)
        return DEditeurAvecFormattage::eventFilter(objet, evenement);
    if (evenement->type() == QEvent::KeyPress) {
        auto *touche = static_cast<QKeyEvent *>(evenement);
        bool const ctrlSeul = touche->modifiers() == Qt::ControlModifier;
        if (ctrlSeul && touche->key() == Qt::Key_I) {
            PriseBouton(eBoutonItalique);
            touche->accept();
            return true;
        }
        if (ctrlSeul && touche->key() == Qt::Key_B) {
            PriseBouton(eBoutonGras);
            touche->accept();
            return true;
        }
        if (touche->key() == Qt::Key_Backspace && !edit->textCursor().hasSelection()) {
            QList<QTextFragment> const lien = editeurLien->PriseRafraichisEditeurDeLien(true);
            if (!lien.isEmpty() && edit->textCursor().selectedText() == EditeurDeLien::DonneTitreLien(lien)) {
                touche->accept();
                return true;
            }
        }
    } else if (evenement->type() == QEvent::MouseButtonPress && dansLien) {
        if (MenuLien(static_cast<QMouseEvent *>(evenement)->globalPosition().toPoint()))
            return true;
    }
    return DEditeurAvecFormattage::eventFilter(objet, evenement);
}
