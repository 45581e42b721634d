#include "Quorvel/correction-zone/TexteCorrigeQt.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

#include <QApplication>
#include <QPainter>
#include <QFontMetrics>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUndoStack>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextLine>

#include "Quorvel/correction-zone/IControleurVuesTexte.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/correction-zone/ReglesMarques.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/views/DDefileurTactile.h"

TexteCorrigeQtLayout::TexteCorrigeQtLayout(QTextDocument *document, TexteCorrigeQt *vueTexte)
    : QAbstractTextDocumentLayout(document), vue(vueTexte)
{
    Dispose();
}

TexteCorrigeQtLayout::~TexteCorrigeQtLayout() = default;

void TexteCorrigeQtLayout::Dispose()
{
    QTextDocument *doc = document();
    if (!doc)
        return;
    qreal const marge = doc->documentMargin();
    QSizeF const page = doc->pageSize();
    qreal const largeurPage = page.width() > 0 ? page.width() : std::max<qreal>(doc->textWidth(), 0);
    qreal const hauteurPage = page.height() > 0 ? page.height() : 0;
    largeur = std::max<qreal>(largeurPage, 2 * marge + 1);
    qreal const largeurLigne = std::max<qreal>(largeur - 2 * marge, 1);
    qreal y = marge;
    for (QTextBlock bloc = doc->begin(); bloc.isValid(); bloc = bloc.next()) {
        QTextLayout *disposition = bloc.layout();
        disposition->setFont(doc->defaultFont());
        QTextOption option = doc->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        disposition->setTextOption(option);
        disposition->beginLayout();
        qreal hauteurBloc = 0;
        for (;;) {
            QTextLine ligne = disposition->createLine();
            if (!ligne.isValid())
                break;
            ligne.setLineWidth(largeurLigne);
            qreal haut = y + hauteurBloc;
            if (hauteurPage > 0) {
                qreal const finPage = (std::floor(haut / hauteurPage) + 1) * hauteurPage;
                if (haut + ligne.height() > finPage && ligne.height() <= hauteurPage)
                    haut = finPage;
            }
            ligne.setPosition(QPointF(0, haut - y));
            hauteurBloc = haut - y + ligne.height();
        }
        disposition->endLayout();
        disposition->setPosition(QPointF(marge, y));
        y += hauteurBloc;
    }
    hauteur = y + marge;
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0, 0, largeur, hauteur));
}

void TexteCorrigeQtLayout::documentChanged(int, int, int)
{
    Dispose();
}

void TexteCorrigeQtLayout::draw(QPainter *painter, PaintContext const &contexte)
{
    QTextDocument *doc = document();
    if (!doc || !painter)
        return;
    // While the view prints through this layout, its marks are printed with the
    // text: highlights under it, underlines and separators over it. Their
    // segments come from this layout, scroll offsets counting as 0.
    bool const marques = vue && vue->EstPret() && vue->EstEnImpression() && vue->document() == doc;
    std::optional<TexteCorrigeQt::StPassePeinture> passe;
    if (marques) {
        passe.emplace(vue);
        vue->PrepareVagues();
        bool bouge = false;
        vue->PrepareMarques(bouge);
        painter->save();
        vue->DessineSelectionEtSurlignements(*painter);
        painter->restore();
    }
    bool const couleursVue = vue && vue->document() == doc;
    painter->save();
    painter->setPen(contexte.palette.color(QPalette::Text));
    for (QTextBlock bloc = doc->begin(); bloc.isValid(); bloc = bloc.next()) {
        QTextLayout *disposition = bloc.layout();
        QRectF const cadre = disposition->boundingRect().translated(disposition->position());
        if (contexte.clip.isValid() && !cadre.intersects(contexte.clip))
            continue;
        // The colours the view shows over the document are printed too: the
        // copy holds the view's text at the same positions.
        QList<QTextLayout::FormatRange> const couleurs =
            couleursVue ? vue->FormatsAffichesDuBloc(bloc) : QList<QTextLayout::FormatRange>();
        disposition->draw(painter, QPointF(0, 0), couleurs, contexte.clip);
    }
    painter->restore();
    if (marques) {
        painter->save();
        vue->DessineSoulignes(*painter, QRectF(0, 0, largeur, hauteur).toAlignedRect());
        painter->restore();
    }
}

int TexteCorrigeQtLayout::hitTest(QPointF const &point, Qt::HitTestAccuracy) const
{
    QTextDocument *doc = document();
    if (!doc)
        return -1;
    for (QTextBlock bloc = doc->begin(); bloc.isValid(); bloc = bloc.next()) {
        QTextLayout *disposition = bloc.layout();
        QPointF const local = point - disposition->position();
        for (int i = 0; i < disposition->lineCount(); ++i) {
            QTextLine const ligne = disposition->lineAt(i);
            if (local.y() >= ligne.y() && local.y() < ligne.y() + ligne.height())
                return bloc.position() + ligne.xToCursor(local.x());
        }
    }
    return -1;
}

int TexteCorrigeQtLayout::pageCount() const
{
    QTextDocument *doc = document();
    qreal const hauteurPage = doc ? doc->pageSize().height() : 0;
    if (hauteurPage <= 0)
        return 1;
    return std::max(1, static_cast<int>(std::ceil(hauteur / hauteurPage - 1e-9)));
}

QSizeF TexteCorrigeQtLayout::documentSize() const
{
    return QSizeF(largeur, hauteur);
}

QRectF TexteCorrigeQtLayout::frameBoundingRect(QTextFrame *) const
{
    return QRectF(0, 0, largeur, hauteur);
}

QRectF TexteCorrigeQtLayout::blockBoundingRect(QTextBlock const &bloc) const
{
    if (!bloc.isValid() || !bloc.layout())
        return QRectF();
    QTextLayout const *disposition = bloc.layout();
    QRectF cadre = disposition->boundingRect();
    return cadre.translated(disposition->position());
}


IServicesZoneTexte::~IServicesZoneTexte() = default;

IControleurVuesTexte::~IControleurVuesTexte() = default;

StModificationProgrammationelle::StModificationProgrammationelle(TexteCorrigeQt *v) : vue(v)
{
    ++vue->compteurProgrammatique;
}

StModificationProgrammationelle::~StModificationProgrammationelle()
{
    if (vue->compteurProgrammatique > 0)
        --vue->compteurProgrammatique;
}

StJeSuisDansTexteAChange::StJeSuisDansTexteAChange(TexteCorrigeQt *v) : vue(v)
{
    vue->dansTexteAChange = true;
}

StJeSuisDansTexteAChange::~StJeSuisDansTexteAChange()
{
    vue->dansTexteAChange = false;
}

namespace {

QColor CouleurTheme(char const *nom, QColor defaut)
{
    QColor const c = ThemesQt::Instance()->DonneCouleur(QString::fromLatin1(nom));
    return c.isValid() ? c : defaut;
}

// The document's text with its paragraph separators as line feeds, every other
// character as it is (no-break spaces included).
QString TexteBrut(QTextDocument const *doc)
{
    QString t = doc->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return t;
}

// Whether the document reads the text back as it is (its line feeds as
// paragraph breaks): then the view's plain copy can take the same edit in
// place of the whole text again.
bool CopieLitCommeInsere(QString const &texte)
{
    for (QChar const c : texte)
        if (c == QLatin1Char('\r') || c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1)
            return false;
    return true;
}

// The runs of a sentence's text by attribute set, as it is inserted.
std::vector<regles_marques::Troncon> TronconsInsertion(nbk::ChaineNAvecAttributs const &texte, int longueur)
{
    std::vector<regles_marques::IntervalleAttribue> intervalles;
    for (auto const &segment : texte.Attributs()) {
        regles_marques::IntervalleAttribue ia;
        ia.basse = static_cast<int64_t>(segment.first.lower());
        ia.haute = static_cast<int64_t>(segment.first.upper());
        ia.bornes = segment.first.bounds().bits();
        ia.attributs = segment.second;
        intervalles.push_back(ia);
    }
    return regles_marques::DecoupeEnTroncons(longueur, intervalles);
}

// The character format a run of inserted text is written in.
QTextCharFormat FormatInsertion(QColor const &couleur, unsigned int attributs)
{
    QTextCharFormat format;
    format.setForeground(QBrush(couleur));
    if (attributs & 0x1)
        format.setFontItalic(true);
    format.setFontWeight((attributs & 0x2) ? 700 : 400);
    if (attributs & 0x20)
        format.setFontStrikeOut(true);
    unsigned int const vertical = (attributs >> 2) & 0x3;
    if (vertical == 1)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (vertical == 2)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return format;
}

bool EstSeparateurInsere(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator;
}

} // namespace

TexteCorrigeQt::TexteCorrigeQt(IServicesZoneTexte *z, IControleurVuesTexte *c, QWidget *parent)
    : QTextEdit(parent), zone(z), controleur(c), parentVue(parent)
{
    minuterieAccumulation.setInterval(100);
    minuterieRedessin.setSingleShot(true);
    minuterieRedessin.setInterval(0);
    pressionMemorisee = std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(), QPointF(), Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier);
    setAcceptRichText(false);
    setReadOnly(true);
    setAutoFormatting(QTextEdit::AutoNone);
    setFrameShape(QFrame::NoFrame);
    couleurTexte = CouleurTheme("couleurTexteSysteme", palette().color(QPalette::Text));
    couleurSelection = CouleurTheme("CouleurSelectionDefautCorrecteur", QColor(180, 210, 250));

    QTextDocument *doc = new QTextDocument(this);
    doc->setUndoRedoEnabled(false);
    setDocument(doc);
    couche = std::make_unique<CoucheCouleurs>(doc);
    for (QObject *enfant : children())
        if (enfant->inherits("QWidgetTextControl"))
            controleTexte = enfant;
    pileUndo = new QUndoStack(this);

    connect(doc, &QTextDocument::contentsChange, this, &TexteCorrigeQt::PriseTexteAChange);
    connect(this, &QTextEdit::selectionChanged, this, &TexteCorrigeQt::PriseSelectionAChange);

    // The view draws the selection itself, under the highlights' rule: Qt's own
    // selection is transparent and keeps the text colour.
    QPalette p = palette();
    QColor transparent = p.color(QPalette::Highlight);
    transparent.setAlpha(0);
    p.setColor(QPalette::Highlight, transparent);
    p.setColor(QPalette::HighlightedText, couleurTexte);
    p.setColor(QPalette::Text, couleurTexte);
    setPalette(p);

    minuterieEdition.setSingleShot(true);
    minuterieEdition.setInterval(1666);
    minuterieClicDiffere.setSingleShot(true);
    minuterieClicDiffere.setInterval(QApplication::doubleClickInterval());
    minuterieHorsMarque.setSingleShot(true);
    minuterieHorsMarque.setInterval(1000);
    minuterieFinDefilementReformulation.setSingleShot(true);
    minuterieFinDefilementReformulation.setInterval(800);
    minuterieRetablisCurseur.setSingleShot(true);
    minuterieRetablisCurseur.setInterval(100);
    connect(&minuterieEdition, &QTimer::timeout, this, &TexteCorrigeQt::PriseTimerEditionTexte);
    connect(&minuterieClicDiffere, &QTimer::timeout, this, &TexteCorrigeQt::PriseTimerClicSourisDifferay);
    connect(&minuterieHorsMarque, &QTimer::timeout, this, &TexteCorrigeQt::PriseTimerHorsMarqueTexte);
    connect(&minuterieFinDefilementReformulation, &QTimer::timeout, this,
            &TexteCorrigeQt::PriseFinDefilementReformulation);
    // After a refused edit the forbidden cursor shows for a moment; the thread
    // goes on handling events meanwhile.
    connect(&minuterieRetablisCurseur, &QTimer::timeout, this, [] {
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    });
    connect(&minuterieRedessin, &QTimer::timeout, this, &TexteCorrigeQt::PriseRedessineToi);

    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    curseurTravail = QTextCursor(doc);

    QScrollBar *barre = verticalScrollBar();
    connect(barre, &QScrollBar::rangeChanged, this, &TexteCorrigeQt::PriseEtenduChangayBarreDefilementVerticale);
    connect(barre, &QScrollBar::sliderReleased, this, &TexteCorrigeQt::PriseBarreVerticaleRelachay);
    connect(barre, &QScrollBar::valueChanged, this, &TexteCorrigeQt::PriseChangementValeurBarreDefilementVerticale);
    connect(barre, &QScrollBar::sliderPressed, this, &TexteCorrigeQt::PriseSuivreChangementBarreVerticale);
    connect(barre, &QScrollBar::actionTriggered, this, &TexteCorrigeQt::PriseAjusteDistanceDefilementVertical);

    Reinitialise();

    connect(this, &QTextEdit::textChanged, this, &TexteCorrigeQt::PriseChangementTexte);
    connect(this, &QTextEdit::cursorPositionChanged, this, &TexteCorrigeQt::PrisePositionCurseurAChange);
    connect(&minuterieAccumulation, &QTimer::timeout, this, &TexteCorrigeQt::PriseAccumulTimer);
    minuterieAnnulationsDifferees.setSingleShot(true);
    minuterieAnnulationsDifferees.setInterval(15);
    connect(&minuterieAnnulationsDifferees, &QTimer::timeout, this, &TexteCorrigeQt::ReprendsAnnulationsDifferees);

    auto *defileur = new DDefileurTactile(this);
    connect(defileur, &DDefileurTactile::SignalChangementEtat, this, &TexteCorrigeQt::PriseDefilementTactile);

    viewport()->installEventFilter(this);
    if (parentVue)
        parentVue->installEventFilter(this);
    installEventFilter(this);
    setViewportMargins(0, 0, 0, 0);
}

TexteCorrigeQt::~TexteCorrigeQt()
{
    fermeture = true;
    // Underlines and separators belong to the detections display: they only
    // forget the view, placed where the edits made put them.
    AppliqueDecalagesEnAttente();
    for (SouligneQt *s : std::as_const(soulignes))
        s->vue = nullptr;
    soulignes.clear();
    // Separators outlive the view too when their displays go after it.
    for (SeparateurQt *s : std::as_const(separateurs))
        s->vue = nullptr;
    separateurs.clear();
    qDeleteAll(surlignements);
    surlignements.clear();
    if (QApplication::overrideCursor() && minuterieRetablisCurseur.isActive())
        QApplication::restoreOverrideCursor();
}

bool TexteCorrigeQt::EstDansPrismeReformulation() const
{
    return controleur != nullptr && controleur->EstEnPrismeReformulation();
}

int TexteCorrigeQt::LongueurDoc() const
{
    return std::max(0, document()->characterCount() - 1);
}

void TexteCorrigeQt::DemandeRedessin()
{
    if (!minuterieRedessin.isActive())
        minuterieRedessin.start();
}

// ---- Queued changes ----

QColor TexteCorrigeQt::DonneCouleurTexte(int genre, QColor const &defaut) const
{
    switch (genre) {
    case 2:
        return CouleurTheme("couleurCorrPhraseInactive", QColor(128, 128, 128));
    case 3:
        return CouleurTheme("couleurCorrPhrasePasAnalysee", QColor(160, 160, 160));
    case 4:
        return QColor(255, 0, 0);
    default:
        return defaut;
    }
}

void TexteCorrigeQt::InsereTexteAttribue(nbk::ChaineNAvecAttributs const &texte, int genreCouleur, int position)
{
    if (!EstPret())
        return;
    OperationTexteEnAttente op;
    op.genre = 1;
    op.position = std::clamp(position, 0, DonneLongueurTexte());
    op.texte = texte;
    op.longueur = static_cast<int>(std::min<std::size_t>(texte.Chaine().Longueur(), INT_MAX / 2));
    op.couleurInsertion = DonneCouleurTexte(genreCouleur, couleurTexte);
    enAttente.append(op);
    longueurInsertionsEnAttente += std::max(op.longueur, 0);
    DecaleMarques(op.position, op.longueur);
    // Setting the interval of a running timer starts it again: set once, so
    // that insertions coming faster than the interval do not hold the queue
    // back until they stop (a long text would show only once all of it came).
    if (++nombreInsertionsEnAttente > 20 && minuterieAccumulation.interval() != 250)
        minuterieAccumulation.setInterval(250);
    if (!minuterieAccumulation.isActive())
        minuterieAccumulation.start();
}

void TexteCorrigeQt::ChangeAttributTexte(int position, int longueur, int genreCouleur)
{
    if (!EstPret())
        return;
    OperationTexteEnAttente op;
    op.genre = 2;
    op.position = position;
    op.longueur = longueur;
    op.couleurAttribut = DonneCouleurTexte(genreCouleur, couleurTexte);
    enAttente.append(op);
    if (!minuterieAccumulation.isActive())
        minuterieAccumulation.start();
}

namespace {

// A record that cannot be applied: an insertion without text, a colour change
// without a valid colour, or a record holding both a text and a colour change.
bool EstIncomplet(OperationTexteEnAttente const &op)
{
    bool const aTexte = !op.texte.Chaine().EstVide();
    bool const aCouleur = op.couleurAttribut.isValid();
    if (aTexte && aCouleur)
        return true;
    if (op.genre == 1)
        return !aTexte;
    if (op.genre == 2)
        return !aCouleur;
    return false;
}

} // namespace

std::vector<ChangementCouleur> CouleursLaisseesPar(std::vector<ChangementCouleur> const &changements)
{
    // From the last change back: each one keeps what no later one covers.
    // The stretches kept so far are disjoint, keyed by their start.
    std::map<int, ChangementCouleur> gardes;
    for (auto c = changements.rbegin(); c != changements.rend(); ++c) {
        if (c->fin <= c->debut)
            continue;
        auto it = gardes.upper_bound(c->debut);
        if (it != gardes.begin() && std::prev(it)->second.fin > c->debut)
            --it;
        int position = c->debut;
        while (position < c->fin) {
            int const libreJusqua = it == gardes.end() ? c->fin : std::min(it->first, c->fin);
            if (libreJusqua > position)
                it = std::next(gardes.emplace_hint(it, position, ChangementCouleur{position, libreJusqua, c->couleur}));
            if (it == gardes.end() || it->first >= c->fin)
                break;
            position = std::max(position, it->second.fin);
            ++it;
        }
    }
    std::vector<ChangementCouleur> laisses;
    laisses.reserve(gardes.size());
    for (auto const &[debut, c] : gardes) {
        if (!laisses.empty() && laisses.back().fin == debut && laisses.back().couleur == c.couleur)
            laisses.back().fin = c.fin;
        else
            laisses.push_back(c);
    }
    return laisses;
}

void TexteCorrigeQt::PriseAccumulTimer()
{
    if (!EstPret())
        return;
    minuterieAccumulation.stop();
    if (enAttente.isEmpty())
        return;
    StModificationProgrammationelle garde(this);
    curseurTravail.beginEditBlock();
    // The colour changes between two insertions are drawn as the colours
    // they leave: the analysis of an edited sentence greys it and then gives
    // it its colour back, often within one flush. Until an insertion moves
    // the positions, the last change over a character decides its colour
    // either way. They go to the layer, not the document's formats: nothing
    // is laid out again, and the undo history never sees them.
    std::vector<ChangementCouleur> couleurs;
    bool colore = false;
    auto const appliqueCouleurs = [&] {
        if (couleurs.empty())
            return;
        for (ChangementCouleur const &c : CouleursLaisseesPar(couleurs))
            couche->Colore(c.debut, c.fin, c.couleur);
        couleurs.clear();
        colore = true;
    };
    while (!enAttente.isEmpty()) {
        OperationTexteEnAttente const op = enAttente.takeFirst();
        if (op.genre == 1)
            longueurInsertionsEnAttente -= std::max(op.longueur, 0);
        // An incomplete record is dropped: waiting for it to be completed would
        // hold every change queued after it.
        if (EstIncomplet(op))
            continue;
        if (op.genre == 1) {
            appliqueCouleurs();
            AppliqueInsertion(op);
        } else if (op.genre == 2) {
            int const longueur = LongueurDoc();
            int const debut = std::clamp(op.position, 0, longueur);
            int const fin = std::clamp(op.longueur > 0 ? debut + std::min(op.longueur, longueur) : debut, debut,
                                       longueur);
            couleurs.push_back({debut, fin, op.couleurAttribut});
        }
    }
    appliqueCouleurs();
    curseurTravail.endEditBlock();
    MetsCopie(TexteBrut(document()));
    if (colore)
        viewport()->update();
}

void TexteCorrigeQt::AppliqueInsertion(OperationTexteEnAttente const &op)
{
    int const position = std::clamp(op.position, 0, LongueurDoc());
    curseurTravail.setPosition(position);
    QTextBlockFormat formatBloc = curseurTravail.blockFormat();
    if (formatBloc.lineHeightType() != QTextBlockFormat::ProportionalHeight || formatBloc.lineHeight() != 150) {
        formatBloc.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        curseurTravail.setBlockFormat(formatBloc);
    }
    nbk::ChaineN const &chaine = op.texte.Chaine();
    QString const texte = QString::fromUtf16(chaine.begin(), static_cast<qsizetype>(chaine.Longueur()));
    QTextCursor vueCurseur = textCursor();
    for (regles_marques::Troncon const &t : TronconsInsertion(op.texte, op.longueur)) {
        QTextCharFormat const format = FormatInsertion(op.couleurInsertion, t.attributs);
        int const avantPosition = vueCurseur.position();
        int const avantAncre = vueCurseur.anchor();
        int const debutInsere = curseurTravail.position();
        curseurTravail.insertText(texte.mid(t.debut, t.fin - t.debut), format);
        // The text shows its own colour, even where it lands in or at the end
        // of a stretch of the layer.
        couche->Libere(debutInsere, curseurTravail.position());
        // A selection the user made survives the insertion: its moving end is
        // put back, the anchor kept.
        QTextCursor apres = textCursor();
        if (apres.hasSelection() && apres.position() != avantPosition && avantAncre == apres.anchor()) {
            apres.setPosition(apres.anchor());
            apres.setPosition(std::clamp(avantPosition, 0, LongueurDoc()), QTextCursor::KeepAnchor);
            setTextCursor(apres);
        }
        vueCurseur = textCursor();
    }
}

bool TexteCorrigeQt::TexteAttribueEnPlace(nbk::ChaineNAvecAttributs const &texte, int position, int genreCouleur) const
{
    // Only the document itself is read: a queued change would move or
    // rewrite what is compared.
    if (!EstPret() || !enAttente.isEmpty())
        return false;
    nbk::ChaineN const &chaine = texte.Chaine();
    if (chaine.Longueur() > static_cast<std::size_t>(INT_MAX / 2))
        return false;
    int const longueur = static_cast<int>(chaine.Longueur());
    if (position < 0 || longueur > LongueurDoc() - position)
        return false;
    if (longueur == 0)
        return true;
    QString const attendu = QString::fromUtf16(chaine.begin(), longueur);
    std::vector<regles_marques::Troncon> const troncons = TronconsInsertion(texte, longueur);
    QColor const couleur = DonneCouleurTexte(genreCouleur, couleurTexte);
    auto const formatVoulu = [&](std::size_t t) {
        QTextCharFormat f = FormatInsertion(couleur, troncons[t].attributs);
        if (genreCouleur <= 0)
            f.clearForeground();
        return f;
    };
    auto const formatLu = [genreCouleur](QTextCharFormat f) {
        if (genreCouleur <= 0)
            f.clearForeground();
        return f;
    };
    QTextDocument const *doc = document();
    int const fin = position + longueur;
    QTextBlock const premier = doc->findBlock(position);
    QTextBlockFormat const formatBloc = premier.blockFormat();
    if (formatBloc.lineHeightType() != QTextBlockFormat::ProportionalHeight || formatBloc.lineHeight() != 150)
        return false;
    std::size_t t = 0;
    // The run of troncons holding character k (k only grows).
    auto const tronconDe = [&](int k) {
        while (t < troncons.size() && troncons[t].fin <= k)
            ++t;
        return t;
    };
    for (QTextBlock bloc = premier; bloc.isValid() && bloc.position() <= fin; bloc = bloc.next()) {
        // Insertion writes every paragraph of the text in the format of the
        // one it starts in.
        if (bloc.blockFormat() != formatBloc)
            return false;
        for (QTextBlock::iterator it = bloc.begin(); !it.atEnd(); ++it) {
            QTextFragment const fragment = it.fragment();
            int const a = std::max(fragment.position(), position);
            int const b = std::min(fragment.position() + fragment.length(), fin);
            if (a >= b)
                continue;
            QString const lu = fragment.text();
            if (QStringView(lu).mid(a - fragment.position(), b - a) != QStringView(attendu).mid(a - position, b - a))
                return false;
            // The fragment as it is shown: cut where the layer's colours
            // start and end.
            auto const compare = [&](int de, int jusqua, QTextCharFormat const &format) {
                for (int k = de; k < jusqua;) {
                    std::size_t const r = tronconDe(k - position);
                    if (r >= troncons.size() || !(format == formatVoulu(r)))
                        return false;
                    k = std::min(jusqua, position + troncons[r].fin);
                }
                return true;
            };
            QTextCharFormat const formatDocument = fragment.charFormat();
            int k = a;
            for (ChangementCouleur const &c : couche->Troncons(a, b)) {
                if (c.debut > k && !compare(k, c.debut, formatLu(formatDocument)))
                    return false;
                QTextCharFormat colore = formatDocument;
                colore.setForeground(QBrush(c.couleur));
                if (!compare(c.debut, c.fin, formatLu(colore)))
                    return false;
                k = c.fin;
            }
            if (k < b && !compare(k, b, formatLu(formatDocument)))
                return false;
        }
        // The paragraph break after the block, written as a break of the text.
        int const separateur = bloc.position() + bloc.length() - 1;
        if (separateur >= position && separateur < fin) {
            QTextBlock const suivant = bloc.next();
            std::size_t const r = tronconDe(separateur - position);
            if (!suivant.isValid() || !EstSeparateurInsere(attendu.at(separateur - position)) ||
                r >= troncons.size() || !(formatLu(DonneFormatAffiche(separateur)) == formatVoulu(r)))
                return false;
        }
    }
    return true;
}

QTextCharFormat TexteCorrigeQt::DonneFormatAffiche(int position) const
{
    QTextDocument const *doc = document();
    position = std::clamp(position, 0, LongueurDoc());
    QTextBlock const bloc = doc->findBlock(position);
    QTextCharFormat format;
    if (position == bloc.position() + bloc.length() - 1) {
        QTextBlock const suivant = bloc.next();
        format = suivant.isValid() ? suivant.charFormat() : bloc.charFormat();
    } else {
        for (QTextBlock::iterator it = bloc.begin(); !it.atEnd(); ++it) {
            QTextFragment const fragment = it.fragment();
            if (fragment.position() <= position && position < fragment.position() + fragment.length()) {
                format = fragment.charFormat();
                break;
            }
        }
    }
    if (std::optional<QColor> const couleur = couche->CouleurEn(position))
        format.setForeground(QBrush(*couleur));
    return format;
}

void TexteCorrigeQt::InsereHeritant(QTextCursor &curseur, QString const &texte)
{
    std::optional<QColor> const herite = couche->CouleurHeritee(curseur.position());
    int const debut = curseur.selectionStart();
    curseur.insertText(texte);
    couche->SuisInsertionHeritee(debut, curseur.position(), herite);
}

bool TexteCorrigeQt::InsertionEnAttenteDans(int debut, int fin) const
{
    if (!EstPret())
        return false;
    bool trouve = false;
    qint64 bas = 0;
    qint64 haut = 0;
    for (OperationTexteEnAttente const &op : enAttente) {
        if (op.genre != 1)
            continue;
        qint64 const a = op.position;
        qint64 const b = static_cast<qint64>(op.position) + std::max(op.longueur, 0);
        if (!trouve) {
            bas = a;
            haut = b;
            trouve = true;
        } else {
            bas = std::min(bas, a);
            haut = std::max(haut, b);
        }
    }
    return trouve && bas <= fin && haut >= debut;
}

bool TexteCorrigeQt::InsertionEnAttenteVisible() const
{
    int premier = 0;
    int dernier = 0;
    DonnePlageVisible(true, premier, dernier);
    return InsertionEnAttenteDans(premier, dernier);
}

// ---- Reading ----

int TexteCorrigeQt::DonneLongueurDocument() const
{
    return EstPret() ? LongueurDoc() : 0;
}

int TexteCorrigeQt::DonneLongueurTexte() const
{
    if (!EstPret())
        return 0;
    qint64 const longueur = LongueurDoc() + longueurInsertionsEnAttente;
    return static_cast<int>(std::min<qint64>(longueur, INT_MAX));
}

UniChaine TexteCorrigeQt::DonneTexte(int debut, int fin) const
{
    if (!EstPret())
        return UniChaine();
    bool const insertionsEnAttente = std::any_of(enAttente.begin(), enAttente.end(),
                                                 [](OperationTexteEnAttente const &op) { return op.genre == 1; });
    if (!insertionsEnAttente) {
        // Read through the noted replacements: a run's edits each read the
        // text around them, and making the replacements for each read would
        // copy the whole text every time.
        qsizetype const a = std::clamp<qsizetype>(debut, 0, LongueurCopie());
        qsizetype const b = std::clamp<qsizetype>(fin, a, LongueurCopie());
        return UniChaine(PartieCopie(a, b));
    }
    QString texte = Copie();
    bool insere = false;
    for (OperationTexteEnAttente const &op : enAttente) {
        if (op.genre != 1)
            continue;
        nbk::ChaineN const &c = op.texte.Chaine();
        texte.insert(std::clamp<qsizetype>(op.position, 0, texte.size()),
                     QString::fromUtf16(c.begin(), static_cast<qsizetype>(c.Longueur())));
        insere = true;
    }
    qsizetype const a = std::clamp<qsizetype>(debut, 0, texte.size());
    qsizetype const b = std::clamp<qsizetype>(fin, a, texte.size());
    QString partie = texte.mid(a, b - a);
    if (insere) {
        // Read back as the document would hold it: its paragraph separators
        // become line feeds.
        partie.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        partie.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return UniChaine(partie);
}

UniChaine TexteCorrigeQt::DonneToutLeTexte() const
{
    return DonneTexte(0, DonneLongueurTexte());
}

UniChaine TexteCorrigeQt::DonneTexteSelectionne() const
{
    if (!EstPret())
        return UniChaine();
    QString t = textCursor().selectedText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return UniChaine(t);
}

void TexteCorrigeQt::DonneSelection(int &debut, int &fin) const
{
    debut = fin = 0;
    if (!EstPret())
        return;
    QTextCursor const c = textCursor();
    debut = std::min(c.position(), c.anchor());
    fin = std::max(c.position(), c.anchor());
}

void TexteCorrigeQt::DonneSelectionTexte(int &debut, int &fin) const
{
    QTextCursor const curseur = textCursor();
    debut = curseur.selectionStart();
    fin = curseur.selectionEnd();
}

// ---- Direct changes ----

void TexteCorrigeQt::SupprimeTexte(int debut, int fin)
{
    if (!EstPret())
        return;
    StModificationProgrammationelle garde(this);
    PriseAccumulTimer();
    defilementMemorise = verticalScrollBar()->value();
    int const longueur = LongueurDoc();
    if (fin == -1)
        fin = longueur;
    int const a = std::clamp(debut, 0, longueur);
    int const b = std::clamp(fin, 0, longueur);
    if (b <= a)
        return;
    curseurTravail.setPosition(a);
    curseurTravail.setPosition(b, QTextCursor::KeepAnchor);
    curseurTravail.removeSelectedText();
    DecaleMarques(a, a - b);
    // Inside a group the change is reported at its end: the copy takes the
    // removal itself meanwhile.
    if (suppressionsGroupees > 0 && b <= LongueurCopie())
        RemplaceDansCopie(a, b, QString());
    else
        MetsCopie(TexteBrut(document()));
}

void TexteCorrigeQt::DebuteSuppressionsGroupees()
{
    if (!EstPret() || suppressionsGroupees++ > 0)
        return;
    PriseAccumulTimer();
    curseurGroupe = QTextCursor(document());
    curseurGroupe.beginEditBlock();
}

void TexteCorrigeQt::TermineSuppressionsGroupees()
{
    if (suppressionsGroupees == 0 || --suppressionsGroupees > 0 || curseurGroupe.isNull())
        return;
    StModificationProgrammationelle garde(this);
    curseurGroupe.endEditBlock();
    curseurGroupe = QTextCursor();
    MetsCopie(TexteBrut(document()));
}

void TexteCorrigeQt::DebuteEditionsGroupees()
{
    if (!EstPret() || editionsGroupees++ > 0)
        return;
    PriseAccumulTimer();
    curseurEditions = QTextCursor(document());
    curseurEditions.beginEditBlock();
}

void TexteCorrigeQt::TermineEditionsGroupees(bool copieSuivie)
{
    if (editionsGroupees == 0 || --editionsGroupees > 0)
        return;
    // The marks follow the turn's edits before Qt reports them.
    AppliqueDecalagesEnAttente();
    if (curseurEditions.isNull())
        return;
    // Qt reports the group's changes now, as one: they were vetted one by
    // one as they were made, and are not a user's edit to vet again.
    StModificationProgrammationelle garde(this);
    copieSuivieParEdition = copieSuivie;
    curseurEditions.endEditBlock();
    copieSuivieParEdition = false;
    curseurEditions = QTextCursor();
    if (copieSuivie)
        FaisRemplacementsCopie();
    else
        MetsCopie(TexteBrutVue());
    Q_ASSERT(copieTexte == TexteBrutVue());
}

void TexteCorrigeQt::MetsCopie(QString texte)
{
    remplacementsCopie.clear();
    ecartRemplacementsCopie = 0;
    copieTexte = std::move(texte);
}

void TexteCorrigeQt::RemplaceDansCopie(qsizetype debut, qsizetype fin, QString const &texte)
{
    // Noted only inside a group, and only after the text the last one noted
    // inserted: then each one's range holds in the copy as the ones before
    // it left it, and a single pass makes them all.
    bool const apres = remplacementsCopie.empty() ||
                       debut >= remplacementsCopie.back().debut + remplacementsCopie.back().texte.size();
    if (editionsGroupees > 0 && apres) {
        ecartRemplacementsCopie += texte.size() - (fin - debut);
        remplacementsCopie.push_back({debut, fin, texte, ecartRemplacementsCopie});
        return;
    }
    FaisRemplacementsCopie();
    copieTexte.replace(debut, fin - debut, texte);
}

QString TexteCorrigeQt::PartieCopie(qsizetype debut, qsizetype fin) const
{
    if (remplacementsCopie.empty())
        return copieTexte.mid(debut, fin - debut);
    // Each noted replacement's text stands at its start in the copy as it
    // now stands (the later ones all come after it); between two, the copy's
    // own text, moved by the ones before.
    auto it = std::partition_point(remplacementsCopie.begin(), remplacementsCopie.end(),
                                   [debut](RemplacementCopie const &r) { return r.debut + r.texte.size() <= debut; });
    qsizetype decalage = it == remplacementsCopie.begin() ? 0 : std::prev(it)->decalageApres;
    QString partie;
    partie.reserve(fin - debut);
    qsizetype p = debut;
    while (p < fin) {
        if (it == remplacementsCopie.end() || p < it->debut) {
            qsizetype const jusqua = it == remplacementsCopie.end() ? fin : std::min(fin, it->debut);
            partie += QStringView(copieTexte).mid(p - decalage, jusqua - p);
            p = jusqua;
            continue;
        }
        qsizetype const finTexte = it->debut + it->texte.size();
        qsizetype const jusqua = std::min(fin, finTexte);
        partie += QStringView(it->texte).mid(p - it->debut, jusqua - p);
        p = jusqua;
        if (p >= finTexte) {
            decalage = it->decalageApres;
            ++it;
        }
    }
    return partie;
}

void TexteCorrigeQt::FaisRemplacementsCopie() const
{
    if (remplacementsCopie.empty())
        return;
    QString texte;
    texte.reserve(copieTexte.size() + ecartRemplacementsCopie);
    qsizetype lu = 0;
    qsizetype decalage = 0;
    for (RemplacementCopie const &r : remplacementsCopie) {
        texte += QStringView(copieTexte).mid(lu, r.debut - decalage - lu);
        texte += r.texte;
        lu = r.fin - decalage;
        decalage += r.texte.size() - (r.fin - r.debut);
    }
    texte += QStringView(copieTexte).mid(lu);
    copieTexte = std::move(texte);
    remplacementsCopie.clear();
    ecartRemplacementsCopie = 0;
}

void TexteCorrigeQt::RemplaceIntervalle(int debut, int fin, UniChaine const &texte, bool commeEditionUtilisateur)
{
    if (!EstPret())
        return;
    PriseAccumulTimer();
    int const longueur = LongueurDoc();
    int const a = std::clamp(debut, 0, longueur);
    int const b = std::clamp(fin, a, longueur);
    QString const nouveau = texte;
    QTextCursor curseur(document());
    if (!commeEditionUtilisateur) {
        StModificationProgrammationelle garde(this);
        DecaleMarquesRemplacement(a, b, static_cast<int>(nouveau.size()));
        // A proposal or a correction written into a long text: the copy takes
        // the edit rather than the whole text twice (once as Qt reports it).
        bool const suivie = CopieLitCommeInsere(nouveau) && LongueurCopie() == LongueurDoc();
        curseur.setPosition(a);
        curseur.setPosition(b, QTextCursor::KeepAnchor);
        copieSuivieParEdition = suivie;
        InsereHeritant(curseur, nouveau);
        copieSuivieParEdition = false;
        if (suivie)
            RemplaceDansCopie(a, b, nouveau);
        else
            MetsCopie(TexteBrut(document()));
        Q_ASSERT(!remplacementsCopie.empty() || copieTexte == TexteBrutVue());
        return;
    }
    if (historiqueSuspendu == 0 || dansUndo || !RemplaceEnEditionDeRun(a, b, nouveau)) {
        curseur.setPosition(a);
        curseur.setPosition(b, QTextCursor::KeepAnchor);
        InsereHeritant(curseur, nouveau);
    }
    controleur->ReporteModificationEnAttente();
}

bool TexteCorrigeQt::RemplaceSansDetour(QString const &texte) const
{
    if (!EstPret() || historiqueSuspendu == 0 || dansUndo)
        return false;
    return CopieLitCommeInsere(texte);
}

bool TexteCorrigeQt::RemplaceEnEditionDeRun(int debut, int fin, QString const &texte)
{
    // A typed edit is made, taken back while the controller vets it and made
    // again: three layouts of the text. An edit that takes no undo step can
    // be vetted first; the controller reads the window's text before it.
    if (!RemplaceSansDetour(texte))
        return false;
    UniChaine const ajoute(texte);
    if (!controleur->AccepteModificationFenetre(debut, fin, ajoute)) {
        RefuseEdition(debut);
        return true;
    }
    {
        StModificationProgrammationelle programme(this);
        // The text holds no carriage return nor paragraph separator: the
        // document reads it back as it is (its line feeds as paragraph
        // breaks), so the copy takes the same edit instead of the whole text
        // again, which would make a long run quadratic.
        bool const suivie = debut >= 0 && fin >= debut && fin <= LongueurCopie() &&
                            LongueurCopie() == LongueurDoc();
        copieSuivieParEdition = suivie;
        curseurTravail.setPosition(debut);
        curseurTravail.setPosition(fin, QTextCursor::KeepAnchor);
        if (texte.isEmpty())
            curseurTravail.removeSelectedText();
        else
            InsereHeritant(curseurTravail, texte);
        copieSuivieParEdition = false;
        if (suivie)
            RemplaceDansCopie(debut, fin, texte);
        else
            MetsCopie(TexteBrutVue());
        // Checked here when made at once; noted ones when they are made.
        Q_ASSERT(!remplacementsCopie.empty() || copieTexte == TexteBrutVue());
    }
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(debut + static_cast<int>(texte.size()), 0, LongueurDoc()));
    PlaceCurseur(c);
    controleur->NoteModificationFenetre(debut, fin, ajoute);
    minuterieEdition.start();
    emit SignalTexteAChange();
    return true;
}

void TexteCorrigeQt::MontreIntervalle(int debut, int fin, bool centrer)
{
    if (!EstPret())
        return;
    PriseAccumulTimer();
    int const longueur = LongueurDoc();
    QRect const origine = RectangleCurseur(0);
    QRect r = RectangleCurseur(std::clamp(debut, 0, longueur)).united(RectangleCurseur(std::clamp(fin, 0, longueur)));
    r.translate(0, -origine.top());
    int const h = viewport()->height();
    if (centrer) {
        int const marge = static_cast<int>(std::lround(h / 5.0));
        r.adjust(0, -marge, 0, marge);
    }
    QScrollBar *barre = verticalScrollBar();
    int const v = barre->value();
    bool const proche = !(r.top() < v - h || v + 2 * h < r.top() + r.height());
    if (centrer && !proche)
        barre->setValue(r.top() + r.height() / 2 - h / 2);
    else if (r.top() < v)
        barre->setValue(r.top());
    else if (r.top() + r.height() <= v + h)
        return;
    else
        barre->setValue(r.top() + r.height() - h);
}

void TexteCorrigeQt::SelectionneIntervalle(int debut, int fin, bool montrer, bool centrer)
{
    if (!EstPret())
        return;
    PriseAccumulTimer();
    int const longueur = LongueurDoc();
    int const a = std::clamp(debut, 0, longueur);
    int const b = std::clamp(fin < 0 ? longueur : fin, 0, longueur);
    if (montrer)
        MontreIntervalle(a, b, centrer);
    QTextCursor c(document());
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TexteCorrigeQt::SelectionneIntervalleDiffere(int debut, int fin)
{
    if (!EstPret())
        return;
    PriseAccumulTimer();
    int const longueur = LongueurDoc();
    QTextCursor c(document());
    c.setPosition(std::clamp(debut, 0, longueur));
    c.setPosition(std::clamp(fin < 0 ? longueur : fin, 0, longueur), QTextCursor::KeepAnchor);
    PlaceCurseur(c);
}

void TexteCorrigeQt::PlaceCurseur(QTextCursor const &curseur)
{
    if (selectionsDifferees == 0) {
        setTextCursor(curseur);
        return;
    }
    // What the cursor's move would have memorised, for a refused edit.
    positionCurseurMemorisee = curseur.position();
    if (premierCurseurDiffere.isNull())
        premierCurseurDiffere = curseur;
    curseurDiffere = curseur;
}

void TexteCorrigeQt::DebuteSelectionDifferee() { ++selectionsDifferees; }

void TexteCorrigeQt::TermineSelectionDifferee()
{
    if (selectionsDifferees == 0 || --selectionsDifferees > 0)
        return;
    QTextCursor const premier = std::exchange(premierCurseurDiffere, QTextCursor());
    QTextCursor const dernier = std::exchange(curseurDiffere, QTextCursor());
    if (dernier.isNull() || !EstPret())
        return;
    // Each cursor set scrolls just enough to show it. The cursors noted go
    // forward, so the scroll of setting each in turn is that of the first
    // (the only one that can lie above the view) and then the last; the
    // first is set unseen by the handlers, as a step the turn went through.
    if (premier.position() != dernier.position() || premier.anchor() != dernier.anchor()) {
        QSignalBlocker const silence(this);
        setTextCursor(premier);
    }
    setTextCursor(dernier);
    positionCurseurMemorisee = dernier.position();
    // Going from a caret to a caret, Qt reports no selection change, and the
    // edit timer keeps the caret's move from reaching the controller: it is
    // told here, once (it ignores a selection it knows already).
    PriseSelectionAChange();
}

void TexteCorrigeQt::SelectionneTout()
{
    if (!EstPret())
        return;
    PriseAccumulTimer();
    selectAll();
}

void TexteCorrigeQt::EtendSelectionAuMot(bool seulementDansUnMot)
{
    if (!EstPret())
        return;
    PriseAccumulTimer();
    QTextCursor c = textCursor();
    // Where a character is missing (the ends of the text) the word ends.
    int const longueur = LongueurDoc();
    auto separateur = [&](int position) {
        if (position < 0 || position >= longueur)
            return true;
        return UniChaine(QString(document()->characterAt(position))).AUnSeparateurDeMot(0);
    };
    if (seulementDansUnMot && (separateur(c.selectionStart() - 1) || separateur(c.selectionEnd())))
        return;
    if (!c.hasSelection()) {
        c.select(QTextCursor::WordUnderCursor);
        setTextCursor(c);
        return;
    }
    // A selection of several words (or sentences) keeps them all: each end
    // that cuts a word moves out to that word's edge.
    int debut = c.selectionStart();
    int fin = c.selectionEnd();
    while (debut > 0 && !separateur(debut - 1))
        --debut;
    while (fin < longueur && !separateur(fin))
        ++fin;
    bool const versLAvant = c.position() >= c.anchor();
    c.setPosition(versLAvant ? debut : fin);
    c.setPosition(versLAvant ? fin : debut, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TexteCorrigeQt::DeplaceCurseur(int genre, bool garderAncre)
{
    if (!EstPret())
        return;
    PriseAccumulTimer();
    QTextCursor c = textCursor();
    QTextCursor::MoveMode const mode = garderAncre ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    switch (genre) {
    case 0:
        if (c.atStart())
            return;
        c.movePosition(c.atBlockStart() ? QTextCursor::PreviousBlock : QTextCursor::StartOfBlock, mode);
        break;
    case 1:
        if (c.atEnd())
            return;
        if (c.atBlockEnd())
            c.movePosition(QTextCursor::NextBlock, mode);
        c.movePosition(QTextCursor::EndOfBlock, mode);
        break;
    case 2:
    case 3:
    case 4:
    case 5: {
        static constexpr QTextCursor::MoveOperation kMouvements[] = {QTextCursor::StartOfLine, QTextCursor::EndOfLine,
                                                                     QTextCursor::Start, QTextCursor::End};
        c.movePosition(kMouvements[genre - 2], mode);
        break;
    }
    default:
        return;
    }
    setTextCursor(c);
}

void TexteCorrigeQt::DeselectionneTexte()
{
    if (!EstPret())
        return;
    int const v = verticalScrollBar()->value();
    QTextCursor c = textCursor();
    c.clearSelection();
    setTextCursor(c);
    verticalScrollBar()->setValue(v);
}

void TexteCorrigeQt::MetsLectureSeule(bool modifiable)
{
    if (EstPret())
        setReadOnly(!modifiable);
}

void TexteCorrigeQt::SuspendsMisesAJourTexte()
{
    if (EstPret())
        setUpdatesEnabled(false);
}

void TexteCorrigeQt::ReprendsMisesAJourTexte()
{
    if (!EstPret())
        return;
    if (defilementMemorise != -1) {
        verticalScrollBar()->setValue(defilementMemorise);
        defilementMemorise = -1;
    }
    setUpdatesEnabled(true);
}

void TexteCorrigeQt::OublieMarquesSousPointeur()
{
    marquesSousPointeur = LesMarquesSousPointeur();
}

void TexteCorrigeQt::ArreteMinuterieTexte()
{
    OublieMarquesSousPointeur();
}

void TexteCorrigeQt::ArreteMinuteriesMarques()
{
    minuterieHorsMarque.stop();
    OublieMarquesSousPointeur();
}

void TexteCorrigeQt::Reinitialise()
{
    compteurProgrammatique = 0;
    dansTexteAChange = false;
    dansUndo = false;
    demandeVidage = false;
    compteurUndo = 0;
    tempsDernierePression.invalidate();
    tempsPressionPrecedente.invalidate();
    ecartPressions = -1;
    pointDernierePression = QPoint(-11111, -11111);
    pointPressionPrecedente = QPoint(-11111, -11111);
    basculeTripleClic = false;
    defilementMemorise = -1;
    {
        StModificationProgrammationelle garde(this);
        nombreInsertionsEnAttente = 0;
        minuterieAccumulation.stop();
        minuterieAccumulation.setInterval(100);
        enAttente.clear();
        longueurInsertionsEnAttente = 0;
        document()->clear();
        hauteurLigne = 0;
        minuterieEdition.stop();
        minuterieHorsMarque.stop();
        OublieMarquesSousPointeur();
        AppliqueDecalagesEnAttente();
        soulignes.clear();
        separateurs.clear();
        qDeleteAll(surlignements);
        surlignements.clear();
        DemandeRedessin();
    }
    enImpression = false;
    StModificationProgrammationelle garde(this);
    document()->clear();
    couche->Vide();
    MetsCopie(QString());
    annulationsDifferees.clear();
    minuterieAnnulationsDifferees.stop();
    if (pileUndo)
        pileUndo->clear();
}

void TexteCorrigeQt::AjusteMarges()
{
    if (!EstPret() || !isVisible())
        return;
    int const w = parentVue ? parentVue->width() : width();
    int const m = zone->LargeurMargeVisible();
    (void)m;
    double const s = RoutinesGeneralesQt::ptToPx(24, 1);
    double const reference = QFontMetricsF(font()).boundingRect(QString(100, QLatin1Char('X'))).width();
    double droite;
    if (w > reference + 2 * s) {
        droite = (w - reference) * 0.5;
        largeurColonne = static_cast<int>(std::lround(reference));
    } else {
        largeurColonne = static_cast<int>(std::lround(w - 2 * s));
        droite = s;
    }
    QMargins const marges(0, 0, static_cast<int>(std::lround(droite)), 0);
    if (viewportMargins() != marges)
        setViewportMargins(marges);
    updateGeometry();
}

QSize TexteCorrigeQt::sizeHint() const
{
    QMargins const m = viewportMargins();
    return QSize(largeurColonne + m.left() + m.right(), height());
}

// ---- Geometry ----

QRect TexteCorrigeQt::RectangleCurseur(int position) const
{
    QTextCursor c(document());
    c.setPosition(std::clamp(position, 0, LongueurDoc()));
    QRect r = cursorRect(c);
    // A printed page does not scroll.
    if (enImpression) {
        QScrollBar const *h = horizontalScrollBar();
        r.translate(isRightToLeft() ? h->maximum() - h->value() : h->value(), verticalScrollBar()->value());
    }
    return r;
}

int TexteCorrigeQt::PositionSousPoint(QPoint const &point) const
{
    // Qt's hit test looks at every block after the point's for a point above
    // the first line or below the last one (the visible range's corners with
    // its margin, at the top or the end of a text): its answer there is known,
    // the start or the end of the text. Only a plain flow of blocks, laid out
    // as it stands, is answered here.
    if (!enImpression && !GroupeOuvert() && document()->rootFrame()->childFrames().isEmpty() &&
        dynamic_cast<TexteCorrigeQtLayout *>(document()->documentLayout()) == nullptr) {
        int const y = point.y() + verticalScrollBar()->value();
        if (y < 0)
            return 0;
        QTextBlock const dernier = document()->lastBlock();
        if (dernier.isValid() && y > document()->documentLayout()->blockBoundingRect(dernier).bottom())
            return std::max(document()->characterCount() - 1, 0);
    }
    return cursorForPosition(point).position();
}

void TexteCorrigeQt::DonnePlageVisible(bool avecMarge, int &premier, int &dernier) const
{
    premier = dernier = 0;
    if (!EstPret())
        return;
    if (enImpression) {
        dernier = static_cast<int>(LongueurCopie());
        return;
    }
    QRect r = viewport()->rect();
    if (avecMarge) {
        int const m = static_cast<int>(std::lround(r.height() / 10.0));
        r.adjust(0, -m, 0, m);
    }
    premier = PositionSousPoint(r.topLeft());
    dernier = PositionSousPoint(r.bottomRight());
}

GeometriePosition TexteCorrigeQt::DonneGeometriePosition(int debut, int fin, ElementLDD *element,
                                                         bool sansLargeurCaractere, bool avecMarges) const
{
    GeometriePosition g;
    int const longueur = LongueurDoc();
    if (!EstPret() || debut < 0 || fin < 0 || longueur < fin || longueur < debut)
        return g;
    QRect r1 = RectangleCurseur(debut);
    QRect r2 = RectangleCurseur(fin);
    if (r2.top() != r1.top() && debut < fin) {
        // A range over several lines keeps its part on the first line: its end
        // goes to the end of the start's line in one step.
        QTextCursor c(document());
        c.setPosition(debut);
        c.movePosition(QTextCursor::EndOfLine);
        int const finLigne = std::clamp(c.position(), debut, fin);
        r2 = RectangleCurseur(finLigne);
        if (r2.top() != r1.top())
            r2 = r1;
    }
    if (avecMarges) {
        QMargins const m = viewportMargins();
        r1.translate(m.left(), m.top());
    }
    QRect r3 = r1.united(r2);
    int f = 0;
    int gExtra = 0;
    if (element != nullptr && EstDansPrismeReformulation()) {
        ElementLDD const *e = element->EstFeuille() ? reinterpret_cast<ElementLDD const *>(element->DonneParent())
                                                    : element;
        int a = 0;
        int b = 0;
        if (e != nullptr && e->DonneIntervalleMarque(a, b)) {
            int const debutLigne = cursorForPosition(r1.topLeft()).block().position();
            gExtra = debutLigne >= a ? static_cast<int>(std::ceil(0.5 * r3.height())) : 0;
            f = element->EstFeuille() ? 0 : static_cast<int>(0.25 * r3.height());
        }
    }
    g.gauche = r1.left();
    g.haut = r1.top() - f;
    g.hauteur = r1.bottom() - r1.top() + 2 * f;
    g.largeur = r2.left() - r1.left();
    if (!sansLargeurCaractere)
        g.largeur += fontMetrics().averageCharWidth();
    g.ligne = r3.adjusted(0, -gExtra, 0, 0);
    return g;
}

namespace {

// The longest paragraph (in characters) whose shaping is kept between paints.
constexpr int kParagrapheGardeMax = 1 << 20;

// The line of a paragraph's layout that holds the position (relative to the
// paragraph), as QTextLayout::lineForTextPosition finds it, but by binary
// search: one paragraph of a long text has thousands of lines, and every mark
// asks for several positions at each paint.
int LigneDePosition(QTextLayout const *layout, int relative, int longueurParagraphe)
{
    int const n = layout->lineCount();
    if (n == 0)
        return -1;
    if (relative == longueurParagraphe)
        return n - 1;
    int bas = 0;
    int haut = n;
    while (bas < haut) {
        int const milieu = (bas + haut) / 2;
        QTextLine const ligne = layout->lineAt(milieu);
        if (ligne.textStart() + ligne.textLength() > relative)
            haut = milieu;
        else
            bas = milieu + 1;
    }
    return bas < n ? bas : -1;
}

// What the view's caret rectangle and the cursor's end-of-line move give for a
// position, read straight from its paragraph's layout.
struct LieuPosition {
    QRect rectangle;
    int finLigne = 0;
};

LieuPosition DonneLieuPosition(QTextDocument *document, QPoint decalage, int largeurCurseur, int position,
                               QHash<int, QPointF> *origines)
{
    LieuPosition lieu;
    QTextBlock const bloc = document->findBlock(position);
    if (!bloc.isValid())
        return lieu;
    // The bounding rectangle first: it lays the paragraph out when it was not.
    // Within one paint pass nothing is laid out again, so it is asked once.
    QPointF origine;
    auto trouve = origines != nullptr ? origines->constFind(bloc.blockNumber()) : QHash<int, QPointF>::const_iterator();
    if (origines != nullptr && trouve != origines->constEnd()) {
        origine = *trouve;
    } else {
        origine = document->documentLayout()->blockBoundingRect(bloc).topLeft();
        if (origines != nullptr)
            origines->insert(bloc.blockNumber(), origine);
        // Qt drops a paragraph's analysis and shaping each time it has drawn
        // it; marks placed on it at every paint would have the whole paragraph
        // analysed again. Paragraphs that marks are placed on keep theirs, up to
        // a size past which the memory would outweigh the time.
        if (QTextLayout *l = bloc.layout(); l != nullptr && !l->cacheEnabled() && bloc.length() <= kParagrapheGardeMax)
            l->setCacheEnabled(true);
    }
    QTextLayout const *layout = bloc.layout();
    int const relative = position - bloc.position();
    // A paragraph's layout keeps no text of its own: lengths and characters are
    // the document's.
    int const i = layout != nullptr ? LigneDePosition(layout, relative, bloc.length() - 1) : -1;
    int const finBloc = bloc.position() + bloc.length() - 1;
    if (i < 0) {
        lieu.rectangle = QRectF(origine.x(), origine.y(), largeurCurseur, 10).toRect().translated(decalage);
        lieu.finLigne = finBloc;
        return lieu;
    }
    QTextLine const ligne = layout->lineAt(i);
    qreal const x = ligne.cursorToX(relative);
    lieu.rectangle =
        QRectF(origine.x() + x, origine.y() + ligne.y(), largeurCurseur, ligne.height()).toRect().translated(decalage);
    if (ligne.textLength() == 0) {
        lieu.finLigne = finBloc;
        return lieu;
    }
    int fin = bloc.position() + ligne.textStart() + ligne.textLength();
    fin = std::min(fin, document->characterCount() - 1);
    // A wrapped line that ends with the space it broke at ends before it.
    if (i < layout->lineCount() - 1 &&
        document->characterAt(bloc.position() + ligne.textStart() + ligne.textLength() - 1).isSpace())
        --fin;
    lieu.finLigne = fin;
    return lieu;
}

} // namespace

SegmentsTexte TexteCorrigeQt::DonneSegmentsIntervalle(int debut, int fin, ElementLDD *element) const
{
    SegmentsTexte segments;
    int const longueur = LongueurDoc();
    if (!EstPret() || debut < 0 || fin < debut || longueur < debut || longueur < fin)
        return segments;
    if ((element != nullptr && EstDansPrismeReformulation()) || isRightToLeft()) {
        // The rephrasing prism's margins need the hit test of each line's start.
        QTextCursor c(document());
        int s = debut;
        while (s < fin) {
            c.setPosition(s);
            c.movePosition(QTextCursor::EndOfLine);
            int const e = c.position();
            int d = std::min(fin, e);
            if (d <= s) {
                d = s + 1;
            } else {
                GeometriePosition const g = DonneGeometriePosition(s, d, element, true, false);
                segments.append({g.gauche, g.haut, g.largeur, g.hauteur, g.ligne});
            }
            s = d;
        }
        if (debut == fin) {
            GeometriePosition const g = DonneGeometriePosition(debut, fin, element, true, false);
            segments.append({g.gauche, g.haut, g.largeur, g.hauteur, g.ligne});
        }
        return segments;
    }
    // The same geometry as DonneGeometriePosition gives line by line, each
    // position placed once from its paragraph's layout.
    QTextDocument *doc = document();
    QPoint const decalage = enImpression ? QPoint()
                                         : QPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    int const largeurCurseur = cursorWidth();
    QHash<int, QPointF> *origines = memoriseOrigines ? &originesParagraphes : nullptr;
    auto segment = [&](int a, LieuPosition const &lieuA, int b) -> SegmentTexte {
        QRect const r1 = lieuA.rectangle;
        QRect r2 = DonneLieuPosition(doc, decalage, largeurCurseur, b, origines).rectangle;
        if (r2.top() != r1.top() && a < b) {
            int const finLigne = std::clamp(lieuA.finLigne, a, b);
            r2 = DonneLieuPosition(doc, decalage, largeurCurseur, finLigne, origines).rectangle;
            if (r2.top() != r1.top())
                r2 = r1;
        }
        return {r1.left(), r1.top(), r2.left() - r1.left(), r1.bottom() - r1.top(), r1.united(r2)};
    };
    int s = debut;
    while (s < fin) {
        LieuPosition const lieu = DonneLieuPosition(doc, decalage, largeurCurseur, s, origines);
        int d = std::min(fin, lieu.finLigne);
        if (d <= s) {
            d = s + 1;
        } else {
            segments.append(segment(s, lieu, d));
        }
        s = d;
    }
    if (debut == fin)
        segments.append(segment(debut, DonneLieuPosition(doc, decalage, largeurCurseur, debut, origines), fin));
    return segments;
}

void TexteCorrigeQt::DonnePointPourPosition(int position, int &haut, int &bas)
{
    haut = bas = 0;
    if (!EstPret())
        return;
    if (InsertionEnAttenteDans(position, position))
        PriseAccumulTimer();
    GeometriePosition const g = DonneGeometriePosition(std::clamp(position, 0, LongueurDoc()),
                                                       std::clamp(position, 0, LongueurDoc()), nullptr, true, false);
    int const v = enImpression ? 0 : verticalScrollBar()->value();
    haut = g.haut + v;
    bas = g.haut + g.hauteur + v;
}

void TexteCorrigeQt::DonnePointPourDetection(ElementLDD const *detection, int &y1, int &y2)
{
    y1 = y2 = 0;
    if (!EstPret() || detection == nullptr)
        return;
    int const position = std::clamp(detection->DonnePosition(), 0, DonneLongueurTexte());
    if (InsertionEnAttenteDans(position, position))
        PriseAccumulTimer();
    int const p = std::clamp(position, 0, LongueurDoc());
    GeometriePosition const g = DonneGeometriePosition(p, p, nullptr, true, false);
    int const v = enImpression ? 0 : verticalScrollBar()->value();
    QFontMetrics const mesures = fontMetrics();
    int const h = mesures.boundingRect(QLatin1Char('a')).height();
    int const d = mesures.descent();
    // The middle of the small letters of the line.
    y1 = y2 = g.haut + v + h / 2 + std::max(0, g.hauteur - d - h);
}

void TexteCorrigeQt::DonnePositionPourPoint(int haut, int bas, int &premier, int &dernier) const
{
    premier = dernier = 0;
    if (!EstPret())
        return;
    int const v = enImpression ? 0 : verticalScrollBar()->value();
    GeometriePosition const g0 = DonneGeometriePosition(0, 0, nullptr, true, false);
    int const t = g0.haut + v;
    if (bas - haut > t) {
        haut += t;
        bas -= t;
    }
    premier = cursorForPosition(QPoint(0, haut - v)).position();
    QTextCursor c = cursorForPosition(QPoint(0, bas - v));
    c.movePosition(QTextCursor::EndOfLine);
    dernier = c.position();
}

QRect TexteCorrigeQt::DonneRectangleSelectionListe() const
{
    return EstPret() ? zone->DonneRectangleSelectionListe() : QRect();
}

// ---- Scrolling ----

void TexteCorrigeQt::AjusteEtendueDefilement(int minimum, int maximum)
{
    ajusteEtendue = true;
    QScrollBar *barre = verticalScrollBar();
    int const hauteur = RectangleCurseur(0).height();
    if (maximum != 0 || document()->size().height() > viewport()->height()) {
        if (maximum < hauteur)
            maximum = std::max(hauteur - 24, 0);
        barre->setRange(minimum < -kEspaceAuDessus ? minimum : -kEspaceAuDessus, maximum);
    } else {
        barre->setRange(-kEspaceAuDessus, -kEspaceAuDessus);
    }
    ajusteEtendue = false;
}

void TexteCorrigeQt::MemoriseMaximumDefilement()
{
    QScrollBar *barre = verticalScrollBar();
    int const etendue = static_cast<int>(document()->size().height()) - viewport()->height();
    maximumMemorise = std::max({maximumMemorise, etendue, barre->value()});
    ajusteEtendue = true;
    barre->setRange(barre->minimum(), std::max(maximumMemorise, barre->minimum()));
    ajusteEtendue = false;
}

void TexteCorrigeQt::PriseEtenduChangayBarreDefilementVerticale(int minimum, int maximum)
{
    if (!EstPret())
        return;
    if (!ajusteEtendue) {
        maximumMemorise = std::max(maximumMemorise, maximum);
        AjusteEtendueDefilement(std::min(minimum, -kEspaceAuDessus), maximumMemorise);
    }
    minuterieFinDefilementReformulation.start();
}

void TexteCorrigeQt::PriseChangementValeurBarreDefilementVerticale()
{
    if (!EstPret())
        return;
    if (!ajusteEtendue && !curseurGlisse)
        MemoriseMaximumDefilement();
    minuterieFinDefilementReformulation.start();
}

void TexteCorrigeQt::PriseBarreVerticaleRelachay()
{
    if (!EstPret())
        return;
    curseurGlisse = false;
    derniereGlisse.reset();
    if (!ajusteEtendue)
        MemoriseMaximumDefilement();
}

void TexteCorrigeQt::PriseSuivreChangementBarreVerticale()
{
    curseurGlisse = true;
}

void TexteCorrigeQt::PriseChangementTexte()
{
    maximumMemorise = 0;
}

void TexteCorrigeQt::PriseFinDefilementReformulation()
{
    if (!EstPret())
        return;
    int premier = 0;
    int dernier = 0;
    DonnePlageVisible(false, premier, dernier);
    controleur->NotePlageVisible(premier, dernier);
}

// ---- Slots ----

void TexteCorrigeQt::PriseTimerSurMarqueTexte()
{
    if (EstPret())
        zone->RecoisMarquesSousPointeur(marquesSousPointeur);
}

void TexteCorrigeQt::PriseTimerHorsMarqueTexte()
{
    if (EstPret() && zone->InfobulleRouvrable())
        controleur->FermeInfobulle();
}

void TexteCorrigeQt::PriseTimerEditionTexte()
{
    if (!EstPret())
        return;
    PriseAccumulTimer();
    controleur->ReporteModificationEnAttente();
}

void TexteCorrigeQt::PrisePositionCurseurAChange()
{
    if (!EstPret())
        return;
    positionCurseurMemorisee = textCursor().position();
    if (!minuterieEdition.isActive())
        controleur->TraiteChangementSelection();
}

void TexteCorrigeQt::PriseSelectionAChange()
{
    if (!EstPret() || dansTexteAChange)
        return;
    controleur->TraiteChangementSelection();
    emit SignalSelectionChange();
    viewport()->update();
}

void TexteCorrigeQt::PriseFermetureCorrecteur()
{
    minuterieHorsMarque.stop();
}

void TexteCorrigeQt::PriseZoom(double taille)
{
    if (!EstPret() || !(taille > 0) || !std::isfinite(taille))
        return;
    int premier = 0;
    int dernier = 0;
    DonnePlageVisible(false, premier, dernier);
    int a = 0;
    int b = 0;
    DonneSelection(a, b);
    int const point = (b >= premier && a <= dernier && a != b) ? (a + b) / 2
                                                               : PositionSousPoint(viewport()->rect().center());
    QFont police = PrefsQt::Instance()->DonnePolice(11);
    int const pixels = police.pixelSize() > 0 ? police.pixelSize() : QFontInfo(police).pixelSize();
    police.setPixelSize(std::clamp(static_cast<int>(std::lround(pixels * taille)), 4, 400));
    setFont(police);
    document()->setDefaultFont(police);
    AjusteMarges();
    zone->ZoomeInfobulle(taille);
    AjusteEtendueDefilement(-kEspaceAuDessus,
                            std::max(0, static_cast<int>(document()->size().height()) - viewport()->height()));
    MontreIntervalle(point, point, true);
}

void TexteCorrigeQt::PriseRafraichisToi()
{
    if (!EstPret())
        return;
    QFont const police = PrefsQt::Instance()->DonnePolice(11);
    setFont(police);
    document()->setDefaultFont(police);
    AjusteMarges();
}

void TexteCorrigeQt::PriseRedessineToi()
{
    if (EstPret())
        viewport()->update();
}

void TexteCorrigeQt::PriseMarquesDeplacees()
{
    if (EstPret() && zone->AInfobulle())
        zone->AjustePositionInfobulle();
}

// ---- Printing ----

void TexteCorrigeQt::DebuteImpression(QPrinter *)
{
    enImpression = true;
    if (EstPret())
        controleur->RafraichisBlocs();
}

void TexteCorrigeQt::TermineImpression(QPrinter *)
{
    enImpression = false;
    if (EstPret())
        controleur->RafraichisBlocs();
    viewport()->update();
}

void TexteCorrigeQt::RestaurePositionEtDefilement(int debut, int fin, int horizontal, int vertical)
{
    int const longueur = LongueurDoc();
    bool place = false;
    if (EstPret()) {
        // The controller places the caret as a plain click there would, so that
        // its own selection and current detection follow.
        bool differer = false;
        place = controleur->CliqueDansTexte(std::clamp(debut, 0, longueur), 1, false, false, false, false, false,
                                            differer);
    }
    if (!place) {
        QTextCursor curseur(document());
        curseur.setPosition(std::clamp(debut, 0, longueur));
        curseur.setPosition(std::clamp(fin, 0, longueur), QTextCursor::KeepAnchor);
        setTextCursor(curseur);
    }
    horizontalScrollBar()->setValue(horizontal);
    verticalScrollBar()->setValue(vertical);
}
