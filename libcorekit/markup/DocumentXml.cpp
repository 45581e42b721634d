/*
 * Keeps an XML tree in one flat vector and moves a three-part cursor over it. Nodes are linked by
 * index, so the links survive growth of the vector; entry 0 is a nameless holder above the root
 * element, which lets 0 also mean "none". Parsing and editing both add nodes through Insere.
 * Searches and additions work relative to posParent, pos and posEnfant, so a call's result depends
 * on those made before it. An element carries either text or child elements: loading and adding
 * children both clear the parent's text.
 */
#include "libcorekit/markup/DocumentXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace nbk {

namespace {

// Deeper documents are refused rather than walked: nothing the system reads
// nests this far, and a bound keeps hostile input from exhausting the stack.
constexpr int kProfondeurMax = 512;

// A null name is a wildcard; an empty but non-null one is compared like any other.
bool NomCorrespond(QString const &cherche, QString const &nom)
{
    return cherche.isNull() || cherche == nom;
}

} // namespace

DocumentXml::DocumentXml()
{
    Vide();
}

DocumentXml::~DocumentXml() = default;

// Recreates entry 0 at once, because other methods index it unchecked. It leaves erreur alone, so
// Lis can empty the tree after recording a failure.
void DocumentXml::Vide()
{
    elements.clear();
    elements.emplace_back();
    posParent = pos = posEnfant = 0;
}

bool DocumentXml::EstVide() const
{
    return elements.size() <= 1;
}

// The old content goes before parsing starts, so a failure leaves an empty document. Empty text
// counts as success.
bool DocumentXml::SetDoc(QString const &texte)
{
    Vide();
    erreur.clear();
    if (texte.isEmpty())
        return true;
    QXmlStreamReader lecteur(texte);
    return Lis(lecteur);
}

bool DocumentXml::SetDoc(QByteArray const &octets)
{
    Vide();
    erreur.clear();
    if (octets.isEmpty())
        return true;
    // Given bytes, the reader works out the encoding itself from a byte-order mark or the XML
    // declaration.
    QXmlStreamReader lecteur(octets);
    return Lis(lecteur);
}

bool DocumentXml::Lis(QXmlStreamReader &lecteur)
{
    // Prefixes stay part of the names as written, and an undeclared prefix is no error.
    lecteur.setNamespaceProcessing(false);
    int courant = 0;
    int profondeur = 0;
    while (!lecteur.atEnd()) {
        QXmlStreamReader::TokenType const jeton = lecteur.readNext();
        switch (jeton) {
        case QXmlStreamReader::StartElement: {
            // The root has depth 1, so level 512 passes and 513 fails. The break leaves just the
            // switch; raiseError makes atEnd true, which ends the loop.
            if (++profondeur > kProfondeurMax) {
                lecteur.raiseError(QStringLiteral("document trop profond"));
                break;
            }
            int const e = Insere(courant, 0, lecteur.qualifiedName().toString(), QString());
            for (QXmlStreamAttribute const &a : lecteur.attributes())
                elements[e].attributs.emplace_back(a.qualifiedName().toString(), a.value().toString());
            courant = e;
            break;
        }
        case QXmlStreamReader::EndElement:
            --profondeur;
            courant = elements[courant].parent;
            break;
        case QXmlStreamReader::Characters:
            // Appended, since one run of text can arrive as several tokens, for instance around a
            // CDATA section.
            if (courant != 0)
                elements[courant].texte += lecteur.text();
            break;
        default:
            break;
        }
    }
    if (lecteur.hasError()) {
        erreur = QStringLiteral("%1 (ligne %2, colonne %3)")
                     .arg(lecteur.errorString())
                     .arg(lecteur.lineNumber())
                     .arg(lecteur.columnNumber());
        Vide();
        return false;
    }
    // Text between child elements is layout, not data.
    for (Element &e : elements)
        if (e.premierEnfant != 0)
            e.texte.clear();
    posParent = pos = posEnfant = 0;
    return true;
}

QString DocumentXml::GetDoc() const
{
    QString texte;
    if (EstVide())
        return texte;
    QXmlStreamWriter ecrivain(&texte);
    ecrivain.setAutoFormatting(true);
    ecrivain.setAutoFormattingIndent(0);
    // Walks the tree without recursion.
    int e = PremierElementRacine();
    while (e != 0) {
        Element const &el = elements[e];
        ecrivain.writeStartElement(el.nom);
        for (auto const &a : el.attributs)
            ecrivain.writeAttribute(a.first, a.second);
        if (el.premierEnfant != 0) {
            e = el.premierEnfant;
            continue;
        }
        if (!el.texte.isEmpty())
            ecrivain.writeCharacters(el.texte);
        ecrivain.writeEndElement();
        // Climbs while there is no next sibling, closing each parent on the way. For a holding b
        // and c: b leads to c, c has no sibling so a is closed, then e reaches 0 and the walk
        // ends.
        while (e != 0 && elements[e].suivant == 0) {
            e = elements[e].parent;
            if (e != 0)
                ecrivain.writeEndElement();
        }
        if (e != 0)
            e = elements[e].suivant;
    }
    texte += u'\n';
    return texte;
}

// Links the new node right after apres, which must be a child of parent, or last when apres is 0.
// With children a and c and apres on a, adding b gives a, b, c.
int DocumentXml::Insere(int parent, int apres, QString const &nom, QString const &texte)
{
    int const n = static_cast<int>(elements.size());
    elements.emplace_back();
    // References are taken after emplace_back, since growth may move the entries.
    Element &e = elements.back();
    e.nom = nom;
    e.texte = texte;
    e.parent = parent;
    Element &p = elements[parent];
    if (apres == 0)
        apres = p.dernierEnfant;
    if (apres == 0) {
        p.premierEnfant = p.dernierEnfant = n;
        return n;
    }
    int const suivant = elements[apres].suivant;
    elements[n].precedent = apres;
    elements[n].suivant = suivant;
    elements[apres].suivant = n;
    if (suivant != 0)
        elements[suivant].precedent = n;
    else
        elements[parent].dernierEnfant = n;
    return n;
}

// Also accepts 0, which gives the root element.
int DocumentXml::PremierEnfant(int element) const
{
    if (element != 0 && !Valide(element))
        return 0;
    return elements[element].premierEnfant;
}

int DocumentXml::Suivant(int element) const
{
    return Valide(element) ? elements[element].suivant : 0;
}

int DocumentXml::Parent(int element) const
{
    return Valide(element) ? elements[element].parent : 0;
}

QString DocumentXml::Nom(int element) const
{
    return Valide(element) ? elements[element].nom : QString();
}

QString DocumentXml::Texte(int element) const
{
    return Valide(element) ? elements[element].texte : QString();
}

QString DocumentXml::Attribut(int element, QString const &nom) const
{
    if (!Valide(element))
        return QString();
    for (auto const &a : elements[element].attributs)
        if (a.first == nom)
            return a.second;
    return QString();
}

bool DocumentXml::AAttribut(int element, QString const &nom) const
{
    if (!Valide(element))
        return false;
    for (auto const &a : elements[element].attributs)
        if (a.first == nom)
            return true;
    return false;
}

// Each index is checked by itself and falls back to 0; keeping the three related is up to the
// caller.
void DocumentXml::MetsPositions(int parent, int principale, int enfant)
{
    posParent = (parent == 0 || Valide(parent)) ? parent : 0;
    pos = Valide(principale) ? principale : 0;
    posEnfant = Valide(enfant) ? enfant : 0;
}

// Starts after pos, or at the first child of posParent when pos is 0. Over siblings a, b, a,
// repeated searches for a stop at the first, then the third, then return false and stay there.
bool DocumentXml::FindElem(QString const &nom)
{
    int e = pos != 0 ? elements[pos].suivant : elements[posParent].premierEnfant;
    for (; e != 0; e = elements[e].suivant) {
        if (NomCorrespond(nom, elements[e].nom)) {
            pos = e;
            posEnfant = 0;
            return true;
        }
    }
    return false;
}

bool DocumentXml::FindChildElem(QString const &nom)
{
    // This may move pos, and the move remains even if no child then matches.
    if (pos == 0 && !FindElem())
        return false;
    int e = posEnfant != 0 ? elements[posEnfant].suivant : elements[pos].premierEnfant;
    for (; e != 0; e = elements[e].suivant) {
        if (NomCorrespond(nom, elements[e].nom)) {
            posEnfant = e;
            return true;
        }
    }
    return false;
}

// A selected child becomes the main element, so the next FindElem continues after it; without one,
// the search starts at the first child.
bool DocumentXml::IntoElem()
{
    if (pos == 0)
        return false;
    posParent = pos;
    pos = posEnfant;
    posEnfant = 0;
    return true;
}

// Reverses IntoElem: the element left becomes the selected child, so FindChildElem resumes after
// it.
bool DocumentXml::OutOfElem()
{
    if (posParent == 0)
        return false;
    posEnfant = pos;
    pos = posParent;
    posParent = elements[pos].parent;
    return true;
}

void DocumentXml::ResetPos()
{
    posParent = pos = posEnfant = 0;
}

bool DocumentXml::AddElem(QString const &nom, QString const &texte)
{
    if (nom.isEmpty())
        return false;
    // XML allows a single root element, so a second is refused.
    if (posParent == 0 && elements[0].premierEnfant != 0)
        return false;
    if (posParent != 0 && !elements[posParent].texte.isEmpty())
        elements[posParent].texte.clear();
    pos = Insere(posParent, pos, nom, texte);
    posEnfant = 0;
    return true;
}

// The new child becomes posEnfant while pos stays put, so successive calls keep their order.
bool DocumentXml::AddChildElem(QString const &nom, QString const &texte)
{
    if (nom.isEmpty() || pos == 0)
        return false;
    elements[pos].texte.clear();
    posEnfant = Insere(pos, posEnfant, nom, texte);
    return true;
}

bool DocumentXml::AddAttrib(QString const &nom, QString const &valeur)
{
    if (pos == 0 || nom.isEmpty())
        return false;
    // Replacing in place keeps names unique, as XML requires, and preserves their order.
    for (auto &a : elements[pos].attributs) {
        if (a.first == nom) {
            a.second = valeur;
            return true;
        }
    }
    elements[pos].attributs.emplace_back(nom, valeur);
    return true;
}

bool DocumentXml::AddChildAttrib(QString const &nom, QString const &valeur)
{
    if (posEnfant == 0 || nom.isEmpty())
        return false;
    for (auto &a : elements[posEnfant].attributs) {
        if (a.first == nom) {
            a.second = valeur;
            return true;
        }
    }
    elements[posEnfant].attributs.emplace_back(nom, valeur);
    return true;
}

// Refused once the element has children, since GetDoc writes no text for such an element.
bool DocumentXml::SetData(QString const &texte)
{
    if (pos == 0 || elements[pos].premierEnfant != 0)
        return false;
    elements[pos].texte = texte;
    return true;
}

bool DocumentXml::SetChildData(QString const &texte)
{
    if (posEnfant == 0 || elements[posEnfant].premierEnfant != 0)
        return false;
    elements[posEnfant].texte = texte;
    return true;
}

} // namespace nbk
