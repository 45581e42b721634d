/*
 * Inserts and rewrites hyperlinks in a QTextEdit, and provides the dialog where a title and an
 * address are typed. The link editor follows the cursor through two signals: each refresh finds
 * the link around the cursor, stores its title and address, and remembers the last format seen
 * outside a link. The dialog reads that stored title and address, then hands the edited texts back
 * to be checked, normalised and inserted as HTML. Results return as error codes, which the dialog
 * turns into localised messages. One flag, shared by the two refresh methods, stops them from
 * re-entering each other when they move the cursor themselves.
 */
#include "libguikit/composites/EditeurDeLien.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

#include "libguikit/composites/HtmlLimite.h"
#include "libguikit/core/LocalisationGui.h"
#include "libguikit/views/DLineEdit.h"

namespace {

// Accented letters are written as UTF-8 bytes in hex escapes. Such an escape swallows any hex
// digit that follows it, so a text where a letter from a to f comes straight after one must be
// split into two literals. The constants hold source texts; LocaliserPourGui is called only where
// they are displayed.
constexpr ChaineLocalisable kTitreDialogueLien("Ajouter un lien", "", "GUI");
constexpr ChaineLocalisable kNomLien("Nom associ\xC3\xA9 au lien", "", "GUI");
constexpr ChaineLocalisable kAdresseUrl("Adresse URL", "", "GUI");
constexpr ChaineLocalisable kAjouterLien("Ajouter", "", "GUI");
constexpr ChaineLocalisable kModifierLien("Modifier", "", "GUI");
constexpr ChaineLocalisable kErreurAdresseVide(
    "Le champ \xC2\xAB Adresse URL \xC2\xBB ne peut pas \xC3\xAAtre vide.", "", "GUI");
constexpr ChaineLocalisable kErreurTitreTropLong("L'ent\xC3\xAAte est trop volumineux.", "", "GUI");
constexpr ChaineLocalisable kErreurLienTropLong("Le lien est trop volumineux.", "", "GUI");
constexpr ChaineLocalisable kErreurCaracteres("Le lien contient des caract\xC3\xA8res invalides", "", "GUI");
constexpr ChaineLocalisable kErreurFormat("Le lien n'est pas dans un format valide", "", "GUI");

QString MessageErreurLien(EditeurDeLien::ErreurLien erreur)
{
    switch (erreur) {
    case EditeurDeLien::ErreurAdresseVide:
        return LocaliserPourGui(kErreurAdresseVide);
    case EditeurDeLien::ErreurTitreTropLong:
        return LocaliserPourGui(kErreurTitreTropLong);
    case EditeurDeLien::ErreurLienTropLong:
        return LocaliserPourGui(kErreurLienTropLong);
    case EditeurDeLien::ErreurCaracteresInvalides:
        return LocaliserPourGui(kErreurCaracteres);
    case EditeurDeLien::ErreurFormatInvalide:
        return LocaliserPourGui(kErreurFormat);
    case EditeurDeLien::LienValide:
        // Success has no message: the caller gets an empty string.
        break;
    }
    return {};
}

// The walk over the fragments of the cursor's block that finds the link under
// (or touching) position p: the link's fragments, or nothing.
QList<QTextFragment> FragmentsDuLienA(QTextBlock const &bloc, int p)
{
    // Holds the run of neighbouring fragments that share one address. Qt splits a link wherever
    // its format changes, so a half-bold link comes as several fragments. With fragments 5 to 8
    // and 8 to 12 of one link and p = 10, the first is collected, the second is appended and sets
    // trouve, and both are returned.
    QList<QTextFragment> collection;
    bool trouve = false;
    for (QTextBlock::iterator it = bloc.begin(); !it.atEnd(); ++it) {
        QTextFragment const f = it.fragment();
        if (!f.isValid())
            continue;
        QString const adresse = f.charFormat().anchorHref();
        if (adresse.isEmpty()) {
            // Plain text ends a link. If p was in the run just collected, the search is over;
            // otherwise the run is dropped and the walk goes on.
            if (trouve)
                break;
            collection.clear();
            continue;
        }
        // Both ends count, so a cursor just before or just after the link touches it. These are
        // document positions, like those of QTextCursor, not offsets within the block.
        bool const contient = f.position() <= p && p <= f.position() + f.length();
        if (!collection.isEmpty() && adresse == collection.last().charFormat().anchorHref()) {
            collection.append(f);
        } else {
            if (trouve) {
                // Between two adjacent links, the cursor is in the second.
                if (contient)
                    collection = {f};
                break;
            }
            collection = {f};
        }
        if (contient)
            trouve = true;
    }
    // The block may end on a link that p does not touch; that run must not be returned.
    if (!trouve)
        collection.clear();
    return collection;
}

} // namespace

// With a null editor nothing is connected, and the insert and modify methods return
// ErreurFormatInvalide.
EditeurDeLien::EditeurDeLien(QTextEdit *editeur, QWidget *parent, int nbCarsRestant, int longueurMaxLien,
                             int troisiemeLimite)
    : QWidget(parent), editeur(editeur), nbCarsRestants(nbCarsRestant), longueurMaxLien(longueurMaxLien),
      troisiemeLimite(troisiemeLimite)
{
    if (editeur == nullptr)
        return;
    // Run once before the connections, so that the title, address and remembered format reflect
    // the cursor's starting place without waiting for a first move.
    PriseRafraichisEditeurDeLien(false);
    connect(editeur, &QTextEdit::cursorPositionChanged, this, [this] { PriseRafraichisEditeurDeLien(false); });
    connect(editeur, &QTextEdit::currentCharFormatChanged, this, &EditeurDeLien::PriseRecupereAncientFormattage,
            Qt::UniqueConnection);
}

EditeurDeLien::~EditeurDeLien() = default;

EditeurDeLien::ErreurLien EditeurDeLien::EstLienValide(QString &adresse)
{
    static QRegularExpression const motif(QStringLiteral(
        "(https?://(?:www\\.|(?!www))[a-zA-Z0-9][a-zA-Z0-9-]+[a-zA-Z0-9]\\.\\S{2,}|www\\.[a-zA-Z0-9][a-zA-Z0-9-]+[a-zA-Z0-9]"
        "\\.\\S{2,}|https?://(?:www\\.|(?!www))[a-zA-Z0-9]+\\.\\S{2,}|www\\.[a-zA-Z0-9]+\\.\\S{2,})"));
    QRegularExpressionMatch const m = motif.match(adresse);
    if (!m.hasMatch())
        return ErreurFormatInvalide;
    adresse = m.captured(0);
    // The pattern ends with any run of non-space characters, which lets a double quote through; it
    // is caught here, after the cut.
    return adresse.contains(u'"') ? ErreurCaracteresInvalides : LienValide;
}

// Returns the length after the addition, so that the caller can compare it with its limit. An http
// address keeps its scheme.
int EditeurDeLien::AjouteHttpsSurLien(QString &adresse)
{
    static QRegularExpression const schema(QStringLiteral("^((https://)|(http://)).*"));
    if (!schema.match(adresse).hasMatch())
        adresse.prepend(QStringLiteral("https://"));
    return static_cast<int>(adresse.size());
}

// The three values go through a single arg call, which fills the markers in one pass. With chained
// calls, an address holding "%3A" would have its "%3" taken for the title's marker.
UniChaine EditeurDeLien::GenereLien(UniChaine const &adresse, UniChaine const &titre)
{
    // Both are escaped: a title or an address can never become mark-up.
    QString const html = QStringLiteral("<a class=\"%1\" href=\"%2\">%3</a>")
                             .arg(QString::fromUtf16(kClasseLienExterne), EchappeHtmlLimite(QString(adresse)),
                                  EchappeHtmlLimite(QString(titre)));
    return UniChaine(html);
}

// Wraps the finished link from the outside, bold first: a bold italic link becomes i around b
// around a. Only a weight exactly equal to Bold counts.
void EditeurDeLien::AppliqueFormattageSurLien(QString &html, QTextCharFormat const &format)
{
    if (format.fontWeight() == QFont::Bold)
        html = QLatin1String("<b>") + html + QLatin1String("</b>");
    if (format.fontItalic())
        html = QLatin1String("<i>") + html + QLatin1String("</i>");
}

// Resets just the two attributes that AppliqueFormattageSurLien reads; the rest of the format,
// anchor included, stays.
void EditeurDeLien::ReinitialiseCharFormatLien(QTextCharFormat &format)
{
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
}

namespace {

// An address a link may take: not empty, only allowed characters, and within
// the longest link once its scheme is added (which it gets here).
EditeurDeLien::ErreurLien VerifieAdresse(QString &adresse, int longueurMaxLien)
{
    if (adresse.isEmpty())
        return EditeurDeLien::ErreurAdresseVide;
    if (EditeurDeLien::EstLienValide(adresse) != EditeurDeLien::LienValide)
        return EditeurDeLien::ErreurCaracteresInvalides;
    if (EditeurDeLien::AjouteHttpsSurLien(adresse) > longueurMaxLien)
        return EditeurDeLien::ErreurLienTropLong;
    return EditeurDeLien::LienValide;
}

} // namespace

// Replaces the selection, if there is one, since insertHtml removes it first. Both arguments may
// be rewritten for the caller: the address is cut and completed, and an empty title takes the
// address.
EditeurDeLien::ErreurLien EditeurDeLien::InsererLien(QString &titre, QString &adresse)
{
    if (editeur == nullptr)
        return ErreurFormatInvalide;
    if (ErreurLien const e = VerifieAdresse(adresse, longueurMaxLien); e != LienValide)
        return e;
    // Must follow the address check, so that the title is the completed address and its full
    // length is measured against the remaining characters.
    if (titre.isEmpty())
        titre = adresse;
    if (titre.size() > nbCarsRestants)
        return ErreurTitreTropLong;
    QTextCursor curseur = editeur->textCursor();
    QString html = GenereLien(UniChaine(adresse), UniChaine(titre));
    // The format is read before the insertion, while the cursor still reflects the text being
    // replaced or extended.
    AppliqueFormattageSurLien(html, curseur.charFormat());
    curseur.insertHtml(html);
    // Typing after the link does not extend it.
    curseur.setCharFormat(formatRetenu);
    editeur->setTextCursor(curseur);
    editeur->setFocus();
    return LienValide;
}

EditeurDeLien::ErreurLien EditeurDeLien::ModifieLien(QString &titre, QString &adresse)
{
    if (editeur == nullptr)
        return ErreurFormatInvalide;
    // A selection made by the user is what gets replaced, even if it covers only part of a link.
    if (editeur->textCursor().hasSelection())
        return InsererLien(titre, adresse);
    if (adresse.isEmpty())
        return ErreurAdresseVide;
    if (ErreurLien const e = EstLienValide(adresse); e != LienValide)
        return e;
    QTextCursor curseur = editeur->textCursor();
    QList<QTextFragment> const fragments = RecupereInfoLien(curseur);
    // No link under the cursor: the link is inserted there.
    if (fragments.isEmpty())
        return InsererLien(titre, adresse);
    QString const ancienTitre = DonneTitreLien(fragments);
    int const debut = fragments.first().position();
    int const fin = fragments.last().position() + fragments.last().length();
    // Selecting the whole link makes the insertion that follows replace it instead of adding a
    // second one.
    SelectionneLien(curseur, debut, fin);
    // A title of unchanged length can be laid over the old fragments one by one, keeping their
    // formats. Otherwise there is no such mapping, and the new link takes a single format. An
    // emptied title also goes that way and becomes the address.
    if (titre.size() == ancienTitre.size() && fragments.size() > 1)
        return InsererLienViaModif(fragments, curseur, adresse, titre);
    return InsererLien(titre, adresse);
}

// Expects the old link to be selected in the editor and the new title to be as long as the old
// one, which is why the remaining characters are not checked. With a bold "abc" and a plain "def",
// the title "uvwxyz" gives a bold "uvw" and a plain "xyz".
EditeurDeLien::ErreurLien EditeurDeLien::InsererLienViaModif(QList<QTextFragment> const &fragments,
                                                             QTextCursor &curseur, QString &adresse, QString &titre)
{
    if (ErreurLien const e = VerifieAdresse(adresse, longueurMaxLien); e != LienValide)
        return e;
    QString reste = titre;
    QString html;
    for (QTextFragment const &f : fragments) {
        qsizetype const n = f.text().size();
        QString morceau = GenereLien(UniChaine(adresse), UniChaine(reste.left(n)));
        reste.remove(0, n);
        AppliqueFormattageSurLien(morceau, f.charFormat());
        html += morceau;
    }
    // The HTML is complete before the document changes, because the fragments refer to the text
    // about to be replaced. The editor's cursor carries the selection.
    curseur = editeur->textCursor();
    curseur.insertHtml(html);
    curseur.setCharFormat(formatRetenu);
    editeur->setTextCursor(curseur);
    editeur->setFocus();
    return LienValide;
}

QString EditeurDeLien::DonneTitreLien(QList<QTextFragment> const &fragments)
{
    QString titre;
    for (QTextFragment const &f : fragments)
        titre += f.text();
    return titre;
}

void EditeurDeLien::AfficheMessageErreurLien()
{
    if (messageErreur != nullptr)
        messageErreur->show();
}

void EditeurDeLien::CacheMessageErreurLien()
{
    if (messageErreur != nullptr)
        messageErreur->hide();
}

// A null cursor is replaced, in the caller's variable too, by the editor's.
QList<QTextFragment> EditeurDeLien::RecupereInfoLien(QTextCursor &curseur)
{
    if (curseur.isNull() && editeur != nullptr)
        curseur = editeur->textCursor();
    if (curseur.isNull())
        return {};
    return FragmentsDuLienA(curseur.block(), curseur.position());
}

// All the fragments of a link share one address, so the first one gives it. An empty list clears
// both fields.
void EditeurDeLien::RemplisTitreEtLienViaListeFrag(QList<QTextFragment> const &fragments)
{
    titreLien = DonneTitreLien(fragments);
    lienSource = fragments.isEmpty() ? QString() : fragments.first().charFormat().anchorHref();
}

// The anchor goes to the start and the position to the end. The cursor is a copy, so it has to be
// given back to the editor.
void EditeurDeLien::SelectionneLien(QTextCursor &curseur, int debut, int fin)
{
    curseur.setPosition(debut);
    curseur.setPosition(fin, QTextCursor::KeepAnchor);
    editeur->setTextCursor(curseur);
}

// Returns the link's fragments, or an empty list when there is none or when the call comes from a
// refresh already under way. With true, a cursor resting at the very end of a link, without a
// selection, gets the whole link selected.
QList<QTextFragment> EditeurDeLien::PriseRafraichisEditeurDeLien(bool estASupprimer)
{
    if (editeur == nullptr || enRafraichissement)
        return {};
    enRafraichissement = true;
    QTextCursor curseur = editeur->textCursor();
    QList<QTextFragment> const fragments = FragmentsDuLienA(curseur.block(), curseur.position());
    RemplisTitreEtLienViaListeFrag(fragments);
    if (estASupprimer && !fragments.isEmpty()) {
        int const fin = fragments.last().position() + static_cast<int>(fragments.last().text().size());
        if (curseur.position() == fin && !curseur.hasSelection())
            SelectionneLien(curseur, fragments.first().position(), fin);
    }
    // Must be lowered before the next call, which would otherwise return at once.
    enRafraichissement = false;
    PriseRecupereAncientFormattage();
    return fragments;
}

void EditeurDeLien::PriseRecupereAncientFormattage()
{
    if (editeur == nullptr || enRafraichissement)
        return;
    enRafraichissement = true;
    QTextCursor curseur = editeur->textCursor();
    QTextCharFormat const format = curseur.charFormat();
    // Outside a link, the format is kept for text typed after one. Inside, the last kept format
    // stays, so it never carries an address.
    if (format.anchorHref().isEmpty()) {
        if (format != formatRetenu)
            formatRetenu = format;
    } else {
        QList<QTextFragment> const fragments = RecupereInfoLien(curseur);
        // With a selection, setCharFormat would apply to the selected text and strip its link, for
        // instance just after SelectionneLien.
        if (!fragments.isEmpty() && !curseur.hasSelection()) {
            int const debut = fragments.first().position();
            int const fin = fragments.last().position() + fragments.last().length();
            // For a link from 5 to 12, a cursor at 12 gets the outside format, while at 8 it keeps
            // the link's, so typing there extends the title.
            if (curseur.position() == debut || curseur.position() == fin) {
                QTextCharFormat hors = formatRetenu;
                // What is typed at a link's edge takes no link.
                hors.setAnchor(false);
                hors.setAnchorHref(QString());
                curseur.setCharFormat(hors);
                editeur->setTextCursor(curseur);
                RemplisTitreEtLienViaListeFrag(fragments);
            }
        }
    }
    enRafraichissement = false;
}

DDialogueAjoutLien::DDialogueAjoutLien(EditeurDeLien *editeurLien, QWidget *parent)
    : QDialog(parent), editeurLien(editeurLien)
{
    setWindowFlags((windowFlags() | Qt::Dialog) & ~Qt::WindowContextHelpButtonHint);
    setWindowModality(Qt::WindowModal);
    auto *disposition = new QVBoxLayout(this);
    disposition->setSpacing(0);
    setWindowTitle(LocaliserPourGui(kTitreDialogueLien));
    setFixedSize(300, 190);
    disposition->addWidget(new QLabel(LocaliserPourGui(kNomLien), this));
    champTitre = new DLineEdit(this);
    champTitre->setMaxLength(256);
    champTitre->MetsErreur(false);
    disposition->addWidget(champTitre);
    disposition->addSpacing(7);
    disposition->addWidget(new QLabel(LocaliserPourGui(kAdresseUrl), this));
    champAdresse = new DLineEdit(this);
    champAdresse->setMaxLength(256);
    champAdresse->MetsErreur(false);
    disposition->addWidget(champAdresse);
    disposition->addSpacing(5);
    labelErreur = new QLabel(LocaliserPourGui(kErreurAdresseVide), this);
    QPalette palette = labelErreur->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    labelErreur->setPalette(palette);
    QSizePolicy politique = labelErreur->sizePolicy();
    // The hidden label keeps its place, so the fields and buttons do not shift when an error
    // appears.
    politique.setRetainSizeWhenHidden(true);
    labelErreur->setSizePolicy(politique);
    labelErreur->setWordWrap(true);
    labelErreur->hide();
    disposition->addWidget(labelErreur);
    disposition->addSpacing(20);
    boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    boutons->button(QDialogButtonBox::Ok)->setText(LocaliserPourGui(kAjouterLien));
    disposition->addWidget(boutons);
    if (QAccessible::isActive()) {
        champTitre->setFocusPolicy(Qt::StrongFocus);
        champAdresse->setFocusPolicy(Qt::StrongFocus);
    }
    // The dialog stays open until the link is accepted.
    connect(boutons, &QDialogButtonBox::accepted, this, &DDialogueAjoutLien::PriseInsererModifLien);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

DDialogueAjoutLien::~DDialogueAjoutLien() = default;

// To be called once the link editor has refreshed; showEvent does not fill the fields.
void DDialogueAjoutLien::RemplisChamps()
{
    if (editeurLien == nullptr)
        return;
    champTitre->setText(editeurLien->PreteMonTitreLien());
    QString adresse = editeurLien->PreteMonLienSource();
    // Double quotes are removed from the address and the link in the document is rewritten at
    // once. ModifieLien may change its arguments, so it gets copies and the field shows the
    // address as stripped.
    if (adresse.contains(u'"')) {
        adresse.remove(u'"');
        QString titre = editeurLien->PreteMonTitreLien();
        QString propre = adresse;
        editeurLien->ModifieLien(titre, propre);
    }
    champAdresse->setText(adresse);
}

// Clears the error marks left by an earlier attempt and sets the button's text, since the mode may
// have changed since the last showing.
void DDialogueAjoutLien::showEvent(QShowEvent *evenement)
{
    QDialog::showEvent(evenement);
    champTitre->setFocus();
    if (labelErreur->isVisible())
        labelErreur->hide();
    champTitre->MetsErreur(false);
    champAdresse->MetsErreur(false);
    boutons->button(QDialogButtonBox::Ok)
        ->setText(LocaliserPourGui(modeModification ? kModifierLien : kAjouterLien));
}

void DDialogueAjoutLien::PriseInsererModifLien()
{
    if (editeurLien == nullptr)
        return;
    // Local copies: the link editor may rewrite them, and after a refusal the fields still show
    // what was typed.
    QString titre = champTitre->text();
    QString adresse = champAdresse->text();
    EditeurDeLien::ErreurLien const resultat =
        modeModification ? editeurLien->ModifieLien(titre, adresse) : editeurLien->InsererLien(titre, adresse);
    if (resultat == EditeurDeLien::LienValide) {
        champTitre->clear();
        champAdresse->clear();
        accept();
        return;
    }
    labelErreur->setText(MessageErreurLien(resultat));
    labelErreur->show();
    // Only a title that is too long is blamed on the title field; the other errors mark the
    // address.
    bool const titreFautif = resultat == EditeurDeLien::ErreurTitreTropLong;
    champTitre->MetsErreur(titreFautif);
    champAdresse->MetsErreur(!titreFautif);
}
