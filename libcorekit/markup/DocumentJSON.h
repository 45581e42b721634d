#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

class ObjetJSON;
class TableauJSON;

// A JSON document held in memory: UTF-8 text, values allocated from the
// document's own pool (freed all at once with the document, never one by one).
// The root is any JSON value; a new empty document holds an empty object.
//
// Reading JSON from outside never throws: a failed parse leaves EstValide false
// and the previous root in place. Nesting deeper than kProfondeurMax is refused
// as an error, so that a hostile text cannot exhaust the stack of the writers.
class DocumentJSON {
public:
    static constexpr unsigned kProfondeurMax = 512;

    DocumentJSON();
    explicit DocumentJSON(char const *texte);
    explicit DocumentJSON(nbk::TamponMemoire const &tampon);
    explicit DocumentJSON(nbk::FluxEntree &flux);
    DocumentJSON(DocumentJSON &&autre) noexcept;
    DocumentJSON &operator=(DocumentJSON &&autre) noexcept;
    DocumentJSON(DocumentJSON const &) = delete;
    DocumentJSON &operator=(DocumentJSON const &) = delete;
    ~DocumentJSON();

    // Each successful parse replaces the root; a failed one keeps it.
    void Parse(char const *texte);
    // The whole content of the buffer, a leading UTF-8 byte-order mark skipped.
    void Parse(nbk::TamponMemoire const &tampon);
    // Taille bytes read from the stream's position, a byte-order mark skipped.
    void Parse(nbk::FluxEntree &flux);

    bool EstValide() const;
    // The parser's error code (0: none) and the byte offset where it stopped.
    int CodeErreur() const;
    std::size_t PositionErreur() const;

    bool EstTableau() const;
    void MetsEstTableau();
    ObjetJSON ObjetRacine();
    TableauJSON TableauRacine();

    // The compact and the readable text (one space per level). A double that
    // is not finite cannot be written as JSON: the stream then receives nothing
    // and the answer is false.
    bool EcrisDans(nbk::FluxSortie &sortie) const;
    bool EcrisLisibleDans(nbk::FluxSortie &sortie) const;
    // The readable text; the null UniChaine when it cannot be written.
    UniChaine DonneChaineLisible() const;

    struct Donnees;

private:
    void ParseOctets(char const *octets, std::size_t taille);

    Donnees *donnees;
};

// Handles on a value of a document. A handle never owns the value and must not
// outlive its document. It finds its value again from the root on each use
// (by index, checked by the member's name), so it stays valid when siblings are
// added, moved by a removal, or their containers grow. A handle whose value is
// gone, or that designates a value of another type, reads the defaults below;
// writing through it throws nbk::exceptions::OperationInvalide.
class ObjetJSON {
public:
    // Adopts a handle record made by the document classes.
    explicit ObjetJSON(void *paire);
    ObjetJSON(ObjetJSON const &autre);
    ObjetJSON(ObjetJSON &&autre) noexcept;
    ObjetJSON &operator=(ObjetJSON const &autre);
    ObjetJSON &operator=(ObjetJSON &&autre) noexcept;
    ~ObjetJSON();

    // Whether the handle designates an object at present.
    bool EstObjet() const;

    bool ACle(char const *nom) const;
    // True for a member whose value is null, and for a missing member.
    bool EstNul(char const *nom) const;
    // With enleve set, an existing member is removed once read (the last member
    // takes its place). Missing members and members of another type give false,
    // 0, 0.0, the null string or an empty buffer.
    bool DonneBooleen(char const *nom, bool enleve = false);
    int DonneEntier(char const *nom, bool enleve = false);
    double DonneDouble(char const *nom, bool enleve = false);
    UniChaine DonneChaine(char const *nom, bool enleve = false);
    nbk::ChaineN DonneChaineN(char const *nom, bool enleve = false);
    nbk::TamponMemoire DonneTamponMemoire(char const *nom, bool enleve = false);
    // A missing name gives a handle on a null value of the calling thread.
    ObjetJSON DonneObjet(char const *nom);
    TableauJSON DonneTableau(char const *nom);
    int NbCles() const;

    // Each appends a member (the name is copied); none replaces a member of the
    // same name, whose first occurrence reads keep finding.
    void MetsBooleen(char const *nom, bool valeur);
    void MetsEntier(char const *nom, int valeur);
    void MetsDouble(char const *nom, double valeur);
    // Up to the first NUL character.
    void MetsChaine(char const *nom, UniChaine const &valeur);
    // Every unit, NUL included.
    void MetsChaine(char const *nom, nbk::ChaineN const &valeur);
    // The buffer's bytes as they are.
    void MetsTamponMemoire(char const *nom, nbk::TamponMemoire const &valeur);
    ObjetJSON AjouteObjet(char const *nom);
    TableauJSON AjouteTableau(char const *nom);
    void SupprimeCle(char const *nom);
    // Deep copies of the other object's members whose names this one lacks.
    void CopieLesClesDe(ObjetJSON const &autre);
    // The same, leaving out the members named in exclues; the copied members keep
    // the other object's order (a reader that must keep what it did not recognise,
    // in order, copies around what it read instead of removing it).
    void CopieLesClesDe(ObjetJSON const &autre, std::vector<std::string_view> const &exclues);

    struct Paire;

private:
    friend class TableauJSON;
    friend class DocumentJSON;
    Paire *paire;
};

class TableauJSON {
public:
    explicit TableauJSON(void *paire);
    TableauJSON(TableauJSON const &autre);
    TableauJSON(TableauJSON &&autre) noexcept;
    TableauJSON &operator=(TableauJSON const &autre);
    TableauJSON &operator=(TableauJSON &&autre) noexcept;
    ~TableauJSON();

    bool EstTableau() const;

    // 0 when the handle does not designate an array.
    int Taille() const;
    // Indexes at or beyond Taille throw nbk::exceptions::IndexHorsBorne.
    bool EstBooleen(int index) const;
    // An integer number that fits 32 bits (1.0 is not one).
    bool EstEntier(int index) const;
    // Any number, integer or not.
    bool EstNombre(int index) const;
    bool DonneBooleen(int index) const;
    int DonneEntier(int index) const;
    double DonneDouble(int index) const;
    // Up to the first NUL character.
    UniChaine DonneChaine(int index) const;
    nbk::ChaineN DonneChaineN(int index) const;
    ObjetJSON DonneObjet(int index);
    TableauJSON DonneTableau(int index);

    void AjouteBooleen(bool valeur);
    void AjouteEntier(int valeur);
    void AjouteDouble(double valeur);
    // Both up to the first NUL character.
    void AjouteChaine(UniChaine valeur);
    void AjouteChaine(nbk::ChaineN valeur);
    ObjetJSON AjouteObjet();
    TableauJSON AjouteTableau();

private:
    friend class ObjetJSON;
    friend class DocumentJSON;
    ObjetJSON::Paire *paire;
};

// nlohmann-json values to and from the foundation's streams: the compact UTF-8
// text with no byte-order mark; reading parses strictly (no comments) and lets
// the library's parse error through. An empty input gives a null value.
void EcrisDocumentNLjson(nlohmann::json const &valeur, nbk::FluxSortie &sortie);
nlohmann::json LisDocumentNLjson(nbk::FluxEntree &flux);
nlohmann::json LisDocumentNLjson(nbk::TamponMemoire const &tampon);
