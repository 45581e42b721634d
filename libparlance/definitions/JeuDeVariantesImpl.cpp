/*
 * Orders, stores and reloads sets of spelling variants, and decides which spelling a variant
 * shows. A set owns its variants and each variant points back to its set, whose atomic flag
 * switches them all from their own form to the canonical one. The flag is raised when a variant
 * with another criterion joins or when a merged variant is spelled differently. Only a set's
 * identity is written to the stream, so a reloaded set has no variants and its flag is down.
 */
#include "libparlance/definitions/JeuDeVariantesImpl.h"

#include <memory>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/types/IdMot.h"

namespace {

int32_t LisEntier(nbk::FluxEntree &flux)
{
    int32_t valeur = 0;
    nbk::Serialiseur<int>::Lis(flux, &valeur);
    return valeur;
}

// Least significant byte first, whatever the machine: 2C 01 00 00 gives 44 + 256 = 300, and FF FF
// FF FF gives -1. The caller must make sure that four bytes exist from position on.
int32_t EntierA(std::vector<unsigned char> const &octets, std::size_t position)
{
    uint32_t valeur = 0;
    for (std::size_t i = 0; i < 4; ++i)
        valeur |= uint32_t(octets[position + i]) << (8 * i);
    return static_cast<int32_t>(valeur);
}

} // namespace

JeuDeVariantes::~JeuDeVariantes() = default;
Variante::~Variante() = default;

// Compares the variants, not their addresses. Two variants that order as equal cannot both be in a
// set: the second insertion is refused and that pointer stays with whoever holds it. Nothing the
// order depends on may change while a variant is in the set.
bool CompVariantes::operator()(VarianteImpl const *a, VarianteImpl const *b) const
{
    return *a < *b;
}

// ---- Sets ----

JeuDeVariantesImpl::JeuDeVariantesImpl(eLangue langue, int32_t noMotRacine, int32_t typeDeVariante,
                                       nbk::ChaineN const &texte)
    : langue(langue), noMotRacine(noMotRacine), typeDeVariante(typeDeVariante), texte(texte)
{
}

JeuDeVariantesImpl::~JeuDeVariantesImpl()
{
    for (VarianteImpl *v : variantes)
        delete v;
}

bool JeuDeVariantesImpl::operator<(JeuDeVariantes const &autre) const
{
    if (langue != autre.DonneLangue())
        return static_cast<int32_t>(langue) < static_cast<int32_t>(autre.DonneLangue());
    // The engine's sets are its only ones; another kind orders by language alone.
    auto const *jeu = dynamic_cast<JeuDeVariantesImpl const *>(&autre);
    // False in this direction leaves the two sets equivalent as far as this side can tell.
    if (jeu == nullptr)
        return false;
    if (noMotRacine != jeu->noMotRacine)
        return noMotRacine < jeu->noMotRacine;
    if (typeDeVariante != jeu->typeDeVariante)
        return typeDeVariante < jeu->typeDeVariante;
    return texte < jeu->texte;
}

// The order of the fields must match the version 3 branch of Lis, and a change of layout needs a
// new kVersion.
uint64_t JeuDeVariantesImpl::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const position = nbk::Serialiseur<int>::Ecris(flux, kVersion);
    nbk::Serialiseur<int>::Ecris(flux, static_cast<int32_t>(langue));
    nbk::Serialiseur<int>::Ecris(flux, noMotRacine);
    nbk::Serialiseur<int>::Ecris(flux, typeDeVariante);
    texte.Ecris(flux);
    return position;
}

JeuDeVariantesImpl *JeuDeVariantesImpl::Lis(nbk::FluxEntree &flux)
{
    // Every refusal is the stream's own exception, which the readers of a
    // stored state catch; a bare integer would pass them by.
    int32_t const version = LisEntier(flux);
    if (version != 2 && version != 3)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"variant set of an unknown version"));
    auto const langue = static_cast<eLangue>(LisEntier(flux));
    if (version == 3) {
        int32_t const noMotRacine = LisEntier(flux);
        int32_t const typeDeVariante = LisEntier(flux);
        // The text ends with its zero, even when empty: a stream that stops
        // before it was cut, though the text reader would take it for empty.
        if (flux.EstALaFin())
            throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"variant set cut before its text"));
        nbk::ChaineN texte;
        try {
            texte.Lis(flux);
        } catch (nbk::exceptions::ErreurDeserialisation const &) {
            // Passed on unchanged; the broader handler below turns the library's other exceptions
            // into the type the readers catch.
            throw;
        } catch (nbk::exceptions::Exception const &e) {
            throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"variant set text: ") + e.MessageComplet());
        }
        return new JeuDeVariantesImpl(langue, noMotRacine, typeDeVariante, texte);
    }
    uint64_t taille = 0;
    nbk::SerialiseurVarElias::Lis(flux, &taille);
    // The block holds three numbers; its size is checked against the stream
    // before anything is taken for it.
    if (taille > flux.DonneNbOctetsRestants())
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"variant set block beyond the data"));
    // The marker and the two numbers need twelve bytes; an empty block would
    // also hand the stream a null destination.
    if (taille < 12)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"variant set block without its marker"));
    // The whole block is consumed even if it is longer than twelve bytes, so the stream ends up
    // just after it; bytes past the twelfth are ignored. The marker is at 0, the root word number
    // at 4 and the kind at 8.
    std::vector<unsigned char> bloc(static_cast<std::size_t>(taille));
    if (flux.Donne(taille, bloc.data()) != taille)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"variant set block cut short"));
    if (EntierA(bloc, 0) != 1)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"variant set block without its marker"));
    return new JeuDeVariantesImpl(langue, EntierA(bloc, 4), EntierA(bloc, 8), nbk::ChaineN());
}

// Call it once the variant is in the set. Each criterion is compared with the first one: word
// numbers 5, 5, 7 raise the flag at the 7, while a single variant never does. The flag is not
// lowered here.
void JeuDeVariantesImpl::NouvelleVarianteAjoutee()
{
    if (formeUnifiee.load())
        return;
    auto it = variantes.begin();
    if (it == variantes.end())
        return;
    int32_t const premier = (*it)->CriterePourUtiliserFormeNonUnifiee();
    for (++it; it != variantes.end(); ++it)
        if ((*it)->CriterePourUtiliserFormeNonUnifiee() != premier) {
            formeUnifiee.store(true);
            return;
        }
}

// ---- Variants ----

VarianteImpl::VarianteImpl(JeuDeVariantesImpl *jeu, nbk::ChaineN const &forme, nbk::ChaineN const &formeCanonique,
                           int32_t noMot, uint8_t noVarianteRacine)
    : jeu(jeu), forme(forme), formeCanonique(formeCanonique), noMot(noMot), noVarianteRacine(noVarianteRacine)
{
}

VarianteImpl::~VarianteImpl() = default;

bool VarianteImpl::operator<(Variante const &autre) const
{
    int32_t const rang = DonneRangDeTri();
    int32_t const rangAutre = autre.DonneRangDeTri();
    if (rang != rangAutre)
        return rang < rangAutre;
    JeuDeVariantes const *a = Jeu();
    JeuDeVariantes const *b = autre.Jeu();
    // Distinct sets that order as equal, or a missing set, fall through to the comparison of the
    // variants themselves.
    if (a != nullptr && b != nullptr && a != b) {
        if (*a < *b)
            return true;
        if (*b < *a)
            return false;
    }
    auto const *v = dynamic_cast<VarianteImpl const *>(&autre);
    // The left variant's answer decides, so the variants of one set must agree on TrieParNoMot for
    // the order to be consistent.
    if (v != nullptr && TrieParNoMot())
        return noMot < v->noMot;
    return formeCanonique < autre.FormeCanonique();
}

IdArticle VarianteImpl::ArticleGuides() const
{
    return IdArticle();
}

// A variant without a set keeps its own form.
bool VarianteImpl::UtiliseFormeUnifiee() const
{
    return jeu != nullptr && jeu->UtiliseFormeUnifiee();
}

nbk::ChaineN VarianteImpl::DonneTitreSemantique(ContextePerso const &) const
{
    return UtiliseFormeUnifiee() ? formeCanonique : forme;
}

// The title is the semantic one as plain text; the formatting choice has no effect here.
UniChaineFormatee VarianteImpl::DonneTitre(ContextePerso const &contexte, bool) const
{
    return UniChaineFormatee(UniChaine(DonneTitreSemantique(contexte)), UniChaineFormatee::Attributs{});
}

// Only the set's flag can change: autre is neither copied nor deleted, and stays with the caller.
void VarianteImpl::FusionneAvec(VarianteImpl *autre)
{
    if (autre != nullptr && jeu != nullptr && autre->forme != forme)
        jeu->MetsUtiliseFormeUnifiee(true);
}
