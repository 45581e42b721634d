#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

class QXmlStreamReader;

namespace nbk {

// A small XML document held as a tree of elements, with a navigation model of
// three positions: the parent (the level being walked; 0 is the document level),
// the main position (an element at that level) and the child position (a child
// of the main element). Positions are element numbers, 0 meaning none; they stay
// valid while elements are added.
//
// Parsing goes through QXmlStreamReader: no external entity, DTD or network access,
// and internal entity expansion is bounded. Element names keep their prefixes
// ("xs:item") as they are written. Text mixed with child elements is not kept: an
// element has either text or child elements.
class DocumentXml {
public:
    DocumentXml();
    DocumentXml(DocumentXml const &) = default;
    DocumentXml &operator=(DocumentXml const &) = default;
    virtual ~DocumentXml();

    // Replaces the document by the parsed text (an empty text gives an empty
    // document); false, with an empty document and GetError set, when the text is
    // not well-formed XML. The byte form reads the encoding from the declaration or
    // the byte-order mark (UTF-8 when there is none).
    bool SetDoc(QString const &texte = QString());
    bool SetDoc(QByteArray const &octets);
    // The document as text, without an XML declaration; empty for an empty document.
    QString GetDoc() const;
    QString GetError() const { return erreur; }
    bool EstVide() const;

    // Navigation. A null name matches any element.
    virtual bool FindElem(QString const &nom = QString());
    virtual bool FindChildElem(QString const &nom = QString());
    bool IntoElem();
    bool OutOfElem();
    void ResetPos();
    void ResetChildPos() { posEnfant = 0; }
    void ResetMainPos()
    {
        pos = 0;
        posEnfant = 0;
    }

    // Adds an element after the main position (at the end of the level when there
    // is none); it becomes the main position. At the document level only one root
    // element may exist.
    virtual bool AddElem(QString const &nom, QString const &texte = QString());
    // Adds a child of the main element after the child position (at the end when
    // there is none); it becomes the child position.
    virtual bool AddChildElem(QString const &nom, QString const &texte = QString());
    // Sets (adds or replaces) an attribute of the main or the child element.
    bool AddAttrib(QString const &nom, QString const &valeur);
    bool AddChildAttrib(QString const &nom, QString const &valeur);
    // Replaces the text of the main or child element.
    bool SetData(QString const &texte);
    bool SetChildData(QString const &texte);

    QString GetData() const { return Texte(pos); }
    QString GetChildData() const { return Texte(posEnfant); }
    QString GetAttrib(QString const &nom) const { return Attribut(pos, nom); }
    QString GetChildAttrib(QString const &nom) const { return Attribut(posEnfant, nom); }
    QString GetTagName() const { return Nom(pos); }
    QString GetChildTagName() const { return Nom(posEnfant); }

    // Walking the tree by element numbers (0: none).
    int PremierElementRacine() const { return PremierEnfant(0); }
    int PremierEnfant(int element) const;
    int Suivant(int element) const;
    int Parent(int element) const;
    QString Nom(int element) const;
    QString Texte(int element) const;
    QString Attribut(int element, QString const &nom) const;
    bool AAttribut(int element, QString const &nom) const;

    // The three positions, read and set together.
    int DonnePosParent() const { return posParent; }
    int DonnePos() const { return pos; }
    int DonnePosEnfant() const { return posEnfant; }
    void MetsPositions(int parent, int principale, int enfant);

private:
    struct Element {
        QString nom;
        QString texte;
        std::vector<std::pair<QString, QString>> attributs;
        int parent = 0;
        int premierEnfant = 0;
        int dernierEnfant = 0;
        int suivant = 0;
        int precedent = 0;
    };

    bool Valide(int element) const { return element > 0 && element < static_cast<int>(elements.size()); }
    // Inserts a new element under parent, after apres (at the end when 0).
    int Insere(int parent, int apres, QString const &nom, QString const &texte);
    bool Lis(QXmlStreamReader &lecteur);
    void Vide();

    std::vector<Element> elements; // elements[0] is the document itself
    int posParent = 0;
    int pos = 0;
    int posEnfant = 0;
    QString erreur;
};

} // namespace nbk
