/*
 * Lays out and paints one line of lightly tagged text, and filters or rewrites such tags for texts
 * used as rich text. Decoupe is the common base: its tokens feed Dispose, which computes
 * positioned fragments without painting, and the filtering passes of GardeBalises.
 * DessineLigneBalisee paints what Dispose returns. ReecritBalisesProposition and SurligneForme
 * first reduce their input to allowed tag names through GardeBalises, and only then add tags.
 * Between calls nothing is kept but two function-local statics built on first use: the style names
 * and the interpreter.
 */
#include "Quorvel/works/LignesBalisees.h"

#include <algorithm>
#include <utility>

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "libcorekit/markup/InterpreteurChaineSemantique.h"
#include "libguikit/core/ModulateurFont.h"

namespace LignesBalisees {

namespace {

// A tagged line is drawn grey, as the rows' secondary texts are.
constexpr QRgb kGrisLigne = 0xFF808080;

QFont PlusPoints(QFont const &police, double difference)
{
    return RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixelsAvecDiff(police, difference);
}

// The font at a fraction of its pixel size (truncated, at least 1).
QFont Reduite(QFont police, double facteur)
{
    // The cast drops the fraction, so 15 px at 0.7 gives 10 px; the floor of 1 matters because
    // setPixelSize needs a positive size.
    int const pixels = RoutinesGeneralesQt::ModulateurFont::Instance()->DonnePixelSizeDeFont(police, false);
    police.setPixelSize(std::max(1, static_cast<int>(pixels * facteur)));
    return police;
}

// The tag's name: "s" for "<s>", "</s>" and "<s/>", "font" for "<font color=x>".
QString NomBalise(QString const &balise)
{
    // Expects a whole tag token from Decoupe, closing ">" included; the scan stops before that
    // last character, so "<>" gives an empty name. Case is kept: "<I>" is named "I", which a list
    // holding "i" does not match.
    qsizetype debut = balise.startsWith(QLatin1String("</")) ? 2 : 1;
    qsizetype fin = debut;
    while (fin < balise.size() - 1 && balise[fin] != u' ' && balise[fin] != u'/' && balise[fin] != u'>')
        ++fin;
    return balise.mid(debut, fin - debut);
}

} // namespace

// The tokens joined in order give back the text exactly, which lets the filter rebuild a string by
// concatenation. "a<b<i>c" becomes the texts "a" and "<b", the opening tag "<i>" and the text "c".
std::vector<Jeton> Decoupe(QString const &texte)
{
    std::vector<Jeton> jetons;
    qsizetype const n = texte.size();
    qsizetype i = 0;
    while (i < n) {
        if (texte[i] == u'<') {
            qsizetype j = i + 1;
            while (j < n && texte[j] != u'>' && texte[j] != u'<')
                ++j;
            if (j < n && texte[j] == u'>') {
                QString balise = texte.mid(i, j - i + 1);
                Jeton::eSorte const sorte = balise.startsWith(QLatin1String("</")) ? Jeton::kFermante
                                                                                  : Jeton::kOuvrante;
                jetons.push_back({sorte, std::move(balise)});
                i = j + 1;
                continue;
            }
            // An unclosed "<" is text, up to the next "<".
            jetons.push_back({Jeton::kTexte, texte.mid(i, j - i)});
            i = j;
            continue;
        }
        qsizetype j = i;
        while (j < n && texte[j] != u'<')
            ++j;
        jetons.push_back({Jeton::kTexte, texte.mid(i, j - i)});
        i = j;
    }
    return jetons;
}

// Walks the tokens with a current font, baseline shift, x and remaining width; each fragment
// placed moves x right and takes its width from the rest. A row of 200 with margins 18 and 10
// leaves 172. When the next piece does not fit, the fragments already placed are returned.
std::vector<Morceau> Dispose(QString const &texte, QFont const &police, int largeurRangee, int haut, int gauche,
                             int droite)
{
    std::vector<Morceau> morceaux;
    QFont courante = police;
    int const ligneDeBase = QFontMetrics(courante).height() + haut - 1;
    int x = gauche;
    int reste = largeurRangee - gauche - droite;
    int decalage = 0;
    // The font and shift in force before each opening tag, restored by the matching depth of
    // closing tag. Tags that change no style are pushed too, otherwise their closing tag would pop
    // an outer style.
    std::vector<std::pair<QFont, int>> pile;
    bool dansPn = false;

    for (Jeton const &jeton : Decoupe(texte)) {
        if (reste <= 0)
            break;
        switch (jeton.sorte) {
        case Jeton::kFermante:
            // Names are not compared: a closing tag undoes the latest opening one, and with an
            // empty stack it leaves the font as it is.
            if (!pile.empty()) {
                courante = pile.back().first;
                decalage = pile.back().second;
                pile.pop_back();
            }
            // Comes after the pop, so the diamond is sized from the font outside the "pn" span,
            // not from the one inside it.
            if (jeton.texte == QLatin1String("</pn>")) {
                QFont const petite = PlusPoints(courante, -2);
                QString const marque = QStringLiteral("  \u25C6");
                int const largeur = QFontMetrics(petite).horizontalAdvance(marque);
                if (largeur > reste)
                    return morceaux;
                morceaux.push_back({marque, petite, x, ligneDeBase + decalage});
                x += largeur;
                reste -= largeur;
                dansPn = false;
            }
            break;
        case Jeton::kOuvrante: {
            pile.emplace_back(courante, decalage);
            QString const &b = jeton.texte;
            if (b == QLatin1String("<s>")) {
                courante = Reduite(courante, 0.7);
            } else if (b == QLatin1String("<m>")) {
                courante = Reduite(courante, 0.7);
                if (!dansPn)
                    courante.setItalic(true);
                courante = PlusPoints(courante, 1);
            } else if (b == QLatin1String("<i>")) {
                courante.setItalic(true);
            } else if (b == QLatin1String("<sub>")) {
                courante = PlusPoints(courante, -2);
                decalage += 2;
            } else if (b == QLatin1String("<sup>")) {
                // The height must be read before the font shrinks. Heights of 20 then 17 give a
                // shift of -3, which raises the text since y grows downwards.
                int const avant = QFontMetrics(courante).height();
                courante = PlusPoints(courante, -2);
                decalage = QFontMetrics(courante).height() - avant;
            } else if (b == QLatin1String("<pn>")) {
                dansPn = true;
            }
            break;
        }
        case Jeton::kTexte: {
            QFontMetrics const mesures(courante);
            QString const elide = mesures.elidedText(jeton.texte, Qt::ElideRight, reste);
            int const largeur = mesures.horizontalAdvance(elide);
            // Elision keeps at least its mark, which may not fit the little
            // width left: nothing is drawn past the margin.
            if (largeur > reste)
                return morceaux;
            // Once a text has been elided, the next one often reduces to a bare ellipsis in the
            // few pixels left; it is not drawn, which avoids two marks in a row, but its width is
            // still consumed.
            if (elide != QStringLiteral("\u2026"))
                morceaux.push_back({elide, courante, x, ligneDeBase + decalage});
            x += largeur;
            reste -= largeur;
            break;
        }
        }
    }
    return morceaux;
}

void DessineLigneBalisee(QString const &texte, QPainter &painter, QFont const &police,
                         QStyleOptionViewItem const &option, int haut, int gauche, int droite)
{
    // The pen and font change with the fragments, so the painter's state is put back for whoever
    // draws next. Positions are relative to the painter's origin; only the width of the option's
    // rectangle is used.
    painter.save();
    painter.setPen(QColor::fromRgb(kGrisLigne));
    for (Morceau const &m : Dispose(texte, police, option.rect.width(), haut, gauche, droite)) {
        painter.setFont(m.police);
        painter.drawText(m.x, m.ligneDeBase, m.texte);
    }
    painter.restore();
}

QStringList const &BalisesDeStyle()
{
    static QStringList const balises = {QStringLiteral("i"),   QStringLiteral("b"),   QStringLiteral("s"),
                                        QStringLiteral("em"),  QStringLiteral("m"),   QStringLiteral("sub"),
                                        QStringLiteral("sup"), QStringLiteral("br"),  QStringLiteral("pn")};
    return balises;
}

namespace {

// One pass: the foreign tags removed.
QString RetireBalisesEtrangeres(QString const &texte, QStringList const &gardees, bool *retiree)
{
    QString sortie;
    sortie.reserve(texte.size());
    for (Jeton const &jeton : Decoupe(texte)) {
        if (jeton.sorte == Jeton::kTexte) {
            sortie += jeton.texte;
            continue;
        }
        // Only the name is compared; a kept tag is copied whole, attributes included. The flag is
        // only ever set here, so the caller clears it before each pass.
        QString const nom = NomBalise(jeton.texte);
        // "<>" and "< >" name nothing; the rich-text drawing treats them itself.
        if (nom.isEmpty() || gardees.contains(nom))
            sortie += jeton.texte;
        else
            *retiree = true;
    }
    return sortie;
}

} // namespace

// Ends because each further pass follows a removal, which shortens the text. With nothing kept,
// "<<x>font a>" becomes "<font a>", then an empty string. The result may still hold "<": an
// unclosed one is text, and "<>" stays.
QString GardeBalises(QString const &texte, QStringList const &gardees)
{
    QString courant = texte;
    // A removal can join a lone "<" and a later ">" into a new tag
    // ("<<x>font ...>"): again until nothing is removed.
    for (;;) {
        if (!courant.contains(u'<'))
            return courant;
        bool retiree = false;
        QString suivant = RetireBalisesEtrangeres(courant, gardees, &retiree);
        if (!retiree)
            return courant;
        courant = std::move(suivant);
    }
}

QString ReecritBalisesProposition(QString const &texte)
{
    static InterpreteurChaineSemantique const interpreteur = [] {
        InterpreteurChaineSemantique::Table table;
        table[UniChaine(u"no-b")] = InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(
            UniChaine(u"<font color = #808080>"), UniChaine(u"</font>"));
        return InterpreteurChaineSemantique(std::move(table));
    }();
    // Any "font" tag in the input goes here, so those found after the interpretation are its own.
    QString source = GardeBalises(texte, {QStringLiteral("no-b")});
    if (!source.contains(u'<'))
        return source;
    // The interpreter decodes HTML entities after rewriting; "&" escaped first
    // so that a word's own "&lt;" cannot turn into a tag.
    source.replace(u'&', QLatin1String("&amp;"));
    try {
        // A closing tag that opened nothing is left by the interpreter: only
        // the grey spans it wrote remain.
        return GardeBalises(interpreteur.Interprete(UniChaine(source)), {QStringLiteral("font")});
    } catch (...) {
        // Starts again from the original text, because source now carries the "&amp;" escapes that
        // the interpreter would have decoded.
        return GardeBalises(texte, {});
    }
}

QString SurligneForme(QString const &titreBrut, QString const &formeBrute, QString const &ouverture,
                      QString const &fermeture)
{
    QString const titre = LignesBalisees::GardeBalises(titreBrut, LignesBalisees::BalisesDeStyle());
    // The form is looked for in the title's text only, never inside its tags,
    // and a form that is itself markup highlights nothing.
    QString const forme = LignesBalisees::GardeBalises(formeBrute, {});
    // An empty form would be found at every position without advancing, and the search below would
    // not end.
    if (forme.isEmpty())
        return titre;
    QString sortie;
    bool premiere = true;
    // Runs of text between tags (a lone "<" splits no run).
    std::vector<LignesBalisees::Jeton> morceaux;
    // Joins neighbouring texts so that a form can match across a lone "<": "a<b" is cut into "a"
    // and "<b", then searched as one run.
    for (LignesBalisees::Jeton &jeton : LignesBalisees::Decoupe(titre)) {
        if (jeton.sorte == LignesBalisees::Jeton::kTexte && !morceaux.empty() &&
            morceaux.back().sorte == LignesBalisees::Jeton::kTexte)
            morceaux.back().texte += jeton.texte;
        else
            morceaux.push_back(std::move(jeton));
    }
    for (LignesBalisees::Jeton const &jeton : morceaux) {
        if (jeton.sorte != LignesBalisees::Jeton::kTexte) {
            sortie += jeton.texte;
            continue;
        }
        QString const &texte = jeton.texte;
        qsizetype debut = 0;
        for (;;) {
            // Case is ignored until the first match in the whole title, then respected: for "chat"
            // in "Chat, Chat, chat", the first and third are marked. The title's own spelling is
            // copied, and the search resumes after the match, so matches never overlap.
            qsizetype const trouve =
                texte.indexOf(forme, debut, premiere ? Qt::CaseInsensitive : Qt::CaseSensitive);
            if (trouve < 0)
                break;
            sortie += texte.mid(debut, trouve - debut) + ouverture + texte.mid(trouve, forme.size()) + fermeture;
            debut = trouve + forme.size();
            premiere = false;
        }
        sortie += texte.mid(debut);
    }
    return sortie;
}

} // namespace LignesBalisees
