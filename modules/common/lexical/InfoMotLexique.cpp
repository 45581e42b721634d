#include "modules/common/lexical/InfoMotLexique.h"

#include <limits>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/types/IdMot.h"
#include "modules/common/lexical/VariantesLexique.h"
#include "modules/common/module/PrismesModule.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

namespace modules {

InfoMotLexique::InfoMotLexique(eLangue langue_, lexique::Lexique::Lecture const &lecture)
    : langue(langue_), noForme(lecture.noForme), noLemme(lecture.noLemme), noEntree(lecture.noEntree), categorie(lecture.categorie),
      traits(lecture.traits), region(lecture.region), classeFrequence(lecture.classeFrequence),
      adverbeLourd(EstAdverbeLourd(langue_, lecture.categorie, lecture.forme))
{
    PosePrismesLecture();
}

InfoMotLexique::InfoMotLexique(eLangue langue_, recherche::FormeDicoLexique const &forme)
    : langue(langue_), noForme(forme.NoForme()), noLemme(forme.NoLemme()), noEntree(forme.NoEntree()), categorie(forme.Categorie()),
      traits(forme.Traits()), region(forme.Region()), classeFrequence(forme.ClasseFrequence()),
      adverbeLourd(EstAdverbeLourd(langue_, forme.Categorie(), forme.DonneChaine().Prete()))
{
    PosePrismesLecture();
}

void InfoMotLexique::MetsLecturePrismes(lexique::Categorie c, uint32_t t)
{
    // The analyser often sets again the reading the word holds.
    if (c == categoriePrismes && t == traitsPrismes)
        return;
    categoriePrismes = c;
    traitsPrismes = t;
    PosePrismesLecture();
}

void InfoMotLexique::PosePrismesLecture()
{
    prismeCategorie = PrismeCategorie(langue, categoriePrismes, traitsPrismes);
    prismeTemps = PrismeTemps(langue, categoriePrismes, traitsPrismes);
}

InfoMotLexique::LecturePrismes InfoMotLexique::DonneLecturePrismes(eLangue langue, lexique::Categorie c, uint32_t t)
{
    return {langue, c, t, PrismeCategorie(langue, c, t), PrismeTemps(langue, c, t)};
}

nbk::ChaineN InfoMotLexique::IdentDico(eLangue langue)
{
    return nbk::ChaineN(langue == eLangue::Francais ? u"FR" : u"EN");
}

void InfoMotLexique::DonneIdentDicoEtNoMot(IdMot &id, bool) const
{
    id = IdMot(IdentDico(langue), static_cast<int32_t>(noEntree));
}

namespace {

eCategGrossiere CategorieGrossiere(lexique::Categorie c)
{
    switch (c) {
    case lexique::Categorie::Nom: return kCategGrossiereNomCommun;
    case lexique::Categorie::NomPropre: return kCategGrossiereNomPropre;
    case lexique::Categorie::Adjectif: return kCategGrossiereAdjectif;
    case lexique::Categorie::Verbe:
    case lexique::Categorie::Auxiliaire: return kCategGrossiereVerbe;
    case lexique::Categorie::Adverbe: return kCategGrossiereAdverbe;
    default: return kCategGrossiereAutre;
    }
}

} // namespace

MotPourPrismeMots *InfoMotLexique::CreeMotPourPrismeMots(bool) const
{
    if (noEntree == 0)
        return nullptr;
    // The main dictionaries' identifiers are the constants whose characters
    // every controller hands out as persistent.
    char16_t const *ident = langue == eLangue::Francais ? rdico::kIdentDicoQuorvelFR.PreteUniCString()
                                                         : rdico::kIdentDicoQuorvelAN.PreteUniCString();
    return new MotPourPrismeMotsImpl(ident, langue, static_cast<int32_t>(noEntree), static_cast<int32_t>(categorie),
                                     CategorieGrossiere(categorie));
}

// A reading carries several features, each an inflection number of its own
// (feature bit k is number k + 1): no single code stands for them all, so the
// word result keeps the whole list.
uint16_t InfoMotLexique::DonneNoFlexion(bool) const
{
    return 0;
}

bool InfoMotLexique::EstEgal(InfoMotImpl const &autre) const
{
    auto const *a = dynamic_cast<InfoMotLexique const *>(&autre);
    return a != nullptr && a->langue == langue && a->noForme == noForme && a->noLemme == noLemme &&
           a->categorie == categorie && a->traits == traits && a->region == region &&
           a->enDialogue == enDialogue;
}

InfoMotImpl *InfoMotLexique::Clone(Tas *tas) const
{
    return new (tas) InfoMotLexique(*this);
}

uint64_t InfoMotLexique::MemRequise() const
{
    // Arena allocations are rounded up to 8 bytes.
    return (sizeof(InfoMotLexique) + 7) & ~uint64_t(7);
}

bool InfoMotLexique::EstCandidatRepetition() const
{
    switch (categorie) {
    case lexique::Categorie::Nom:
    case lexique::Categorie::Adjectif:
    case lexique::Categorie::Verbe:
        return true;
    case lexique::Categorie::Adverbe:
        // "ne", "pas", "plus", "not": the frequent adverbs are the grammar's,
        // not the writer's choice; "vraiment" and "really" count.
        return classeFrequence < kClasseFiltreIntelligent;
    default:
        // Auxiliaries, determiners, pronouns, prepositions, proper nouns...
        return false;
    }
}

bool InfoMotLexique::EstAdverbeLourd(eLangue langue, lexique::Categorie categorie, std::u16string_view forme)
{
    if (categorie != lexique::Categorie::Adverbe)
        return false;
    std::u16string_view const suffixe = langue == eLangue::Francais ? std::u16string_view(u"ment")
                                        : langue == eLangue::Anglais ? std::u16string_view(u"ly")
                                                                      : std::u16string_view();
    constexpr std::size_t kRadicalMinimal = 3;
    if (suffixe.empty() || forme.size() < suffixe.size() + kRadicalMinimal)
        return false;
    // The lexicon stores the case of the form; the suffix is written in small
    // letters in every adverb of the kind.
    for (std::size_t i = 0; i < suffixe.size(); ++i)
        if (UniCaractere::Minuscule(forme[forme.size() - suffixe.size() + i]) != suffixe[i])
            return false;
    // Manner adverbs only: the interrogative "comment" ends like them.
    if (langue == eLangue::Francais && forme.size() == 7) {
        std::u16string minuscule;
        for (char16_t c : forme)
            minuscule += UniCaractere::Minuscule(c);
        if (minuscule == u"comment")
            return false;
    }
    return true;
}

IdPrisme InfoMotLexique::DonnePrismeCategorie() const
{
    return prismeCategorie;
}

IdPrisme InfoMotLexique::DonnePrismeTemps() const
{
    return prismeTemps;
}

void InfoMotLexique::DonnePrismes(bool, IdPrisme prisme, std::vector<IdPrisme> &sortie) const
{
    IdPrisme const lourdeur(langue == eLangue::Francais ? ePrismeAdverbesEnMent : ePrismeAdverbesEnLy);
    // The "every detection" identifiers (0 to 3 of the common table) ask for
    // the style prisms only: the category and the tense of every word would
    // be two detections per word in every analysis record, which its readers
    // take for the text's faults. They answer a prism of their branches.
    bool const tous = prisme.DonneMot() < 4 && (prisme.DonneMot() & 3) == 0;
    if (tous) {
        if (adverbeLourd)
            sortie.push_back(lourdeur);
        return;
    }
    Filtre const *demande = FiltrePourId(prisme);
    if (demande == nullptr)
        return;
    IdPrisme const candidats[] = {adverbeLourd ? lourdeur : IdPrisme(), DonnePrismeCategorie(), DonnePrismeTemps()};
    for (IdPrisme const candidat : candidats) {
        if (!candidat.EstValide())
            continue;
        // Those under the prism asked, or above it.
        Filtre const *filtre = FiltrePourId(candidat);
        if (filtre != nullptr && (filtre->DescendantDeOuEgal(demande) || demande->DescendantDe(filtre)))
            sortie.push_back(candidat);
    }
}

InfoMotImpl::PrismesPossibles InfoMotLexique::DonnePrismesPossibles() const
{
    // The candidates of DonnePrismes, in its order.
    PrismesPossibles possibles;
    possibles.nombre = 0;
    IdPrisme const lourdeur(langue == eLangue::Francais ? ePrismeAdverbesEnMent : ePrismeAdverbesEnLy);
    if (adverbeLourd)
        possibles.ids[possibles.nombre++] = lourdeur;
    if (prismeCategorie.EstValide())
        possibles.ids[possibles.nombre++] = prismeCategorie;
    if (prismeTemps.EstValide())
        possibles.ids[possibles.nombre++] = prismeTemps;
    return possibles;
}

bool InfoMotLexique::EstFiltreIntelligent() const
{
    return classeFrequence >= kClasseFiltreIntelligent;
}

CleRepetition InfoMotLexique::DonneCleRepetition(bool, bool) const
{
    // The lemma's number is that of the language's lexicon, hence the
    // lexicon's identifier beside it.
    if (!EstCandidatRepetition() || noLemme >= static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        return CleRepetition();
    char16_t const *groupe = u"";
    switch (categorie) {
    case lexique::Categorie::Nom:
        groupe = u"nom";
        break;
    case lexique::Categorie::Adjectif:
        groupe = u"adj";
        break;
    case lexique::Categorie::Adverbe:
        groupe = u"adv";
        break;
    default:
        groupe = u"verbe";
        break;
    }
    return CleRepetition(IdentDico(langue), static_cast<int>(noLemme) + 1, nbk::ChaineN(groupe), kSeuilRepetition);
}

std::set<CleRepetition> InfoMotLexique::DonneClesRepetition(bool selonTexte, bool filtreIntelligent,
                                                            bool memeFamille) const
{
    CleRepetition cle = DonneCleRepetition(selonTexte, filtreIntelligent);
    if (!cle.EstValide())
        return {};
    // The family: the lemma whatever its category ("ferme" the adjective and
    // the noun).
    if (memeFamille)
        return {CleRepetition(IdentDico(langue), static_cast<int>(noLemme) + 1, nbk::ChaineN(), kSeuilRepetition)};
    return {std::move(cle)};
}

int InfoMotLexique::DonneClasse() const
{
    switch (categorie) {
    case lexique::Categorie::Nom:
        return 2;
    case lexique::Categorie::Adjectif:
        return 3;
    case lexique::Categorie::Verbe:
    case lexique::Categorie::Auxiliaire:
        return 4;
    default:
        return 0;
    }
}

std::vector<correcteur::incremental::VarianteIncoherence const *> InfoMotLexique::DonneTypesIncoherence(bool) const
{
    if (variante == nullptr)
        return {};
    return {variante};
}

bool InfoMotLexique::DonneGraphieSelonVariante(bool, correcteur::incremental::VarianteIncoherence const *cible,
                                               InterfaceRovavo *, nbk::ChaineN &sortie) const
{
    auto const *v = dynamic_cast<VarianteLexique const *>(cible);
    if (v == nullptr || variante == nullptr || v->DonneCle() != variante->DonneCle() || v->Registre() == nullptr)
        return false;
    std::u16string const forme = v->Registre()->Forme(*v, traits);
    if (forme.empty())
        return false;
    sortie = nbk::ChaineN(std::u16string_view(forme));
    return true;
}

// ---- Nature ----

std::string InfoMotLexique::TexteNature(eLangue langue, lexique::Categorie categorie, uint32_t traits)
{
    bool const anglais = langue == eLangue::Anglais;
    namespace t = lexique::traits;
    using lexique::Categorie;
    char const *nom = "";
    switch (categorie) {
    case Categorie::Nom: nom = "nom"; break;
    case Categorie::NomPropre: nom = "nom propre"; break;
    case Categorie::Adjectif: nom = "adjectif"; break;
    case Categorie::Verbe: nom = "verbe"; break;
    case Categorie::Auxiliaire: nom = "auxiliaire"; break;
    case Categorie::Adverbe: nom = "adverbe"; break;
    case Categorie::Preposition: nom = "préposition"; break;
    case Categorie::Conjonction: nom = "conjonction"; break;
    case Categorie::Determinant: nom = "déterminant"; break;
    case Categorie::Pronom: nom = "pronom"; break;
    case Categorie::Interjection: nom = "interjection"; break;
    case Categorie::Numeral: nom = "numéral"; break;
    case Categorie::Abreviation: nom = "abréviation"; break;
    case Categorie::Autre: nom = ""; break;
    }
    std::string texte = nom;
    auto const ajoute = [&texte](char const *mot, char const *separateur) {
        if (!texte.empty())
            texte += separateur;
        texte += mot;
    };
    // Gender and number follow the category as one phrase ("nom masculin
    // singulier"); a verb form comes after a comma, with its person and number.
    std::string genreNombre;
    auto const ajouteGN = [&genreNombre](char const *mot) {
        if (!genreNombre.empty())
            genreNombre += ' ';
        genreNombre += mot;
    };
    if ((traits & t::kMasculin) != 0 && (traits & t::kFeminin) != 0)
        ajouteGN("masculin et féminin");
    else if ((traits & t::kMasculin) != 0)
        ajouteGN("masculin");
    else if ((traits & t::kFeminin) != 0)
        ajouteGN("féminin");
    else if ((traits & t::kEpicene) != 0)
        ajouteGN("épicène");
    if ((traits & t::kInvariable) != 0)
        ajouteGN("invariable");
    else if ((traits & t::kSingulier) != 0 && (traits & t::kPluriel) != 0)
        ajouteGN("singulier et pluriel");
    else if ((traits & t::kSingulier) != 0)
        ajouteGN("singulier");
    else if ((traits & t::kPluriel) != 0)
        ajouteGN("pluriel");

    struct Forme {
        uint32_t bit;
        char const *texte;
    };
    // English has no moods of its own in the lexicon: its present and its
    // preterite take their English grammar's names.
    Forme const kFormes[] = {
        {t::kInfinitif, "infinitif"},
        {t::kParticipePresent, "participe présent"},
        {t::kParticipePasse, "participe passé"},
        {t::kIndicatifPresent, anglais ? "présent" : "indicatif présent"},
        {t::kImparfait, "indicatif imparfait"},
        {t::kPasseSimple, anglais ? "prétérit" : "passé simple"},
        {t::kFutur, "futur simple"},
        {t::kConditionnel, "conditionnel présent"},
        {t::kSubjonctifPresent, "subjonctif présent"},
        {t::kSubjonctifImparfait, "subjonctif imparfait"},
        {t::kImperatif, "impératif présent"},
    };
    std::string forme;
    for (Forme const &f : kFormes)
        if ((traits & f.bit) != 0) {
            if (!forme.empty())
                forme += " ou ";
            forme += f.texte;
        }
    std::string personne;
    if ((traits & t::kPremierePersonne) != 0)
        personne = "1re personne";
    else if ((traits & t::kDeuxiemePersonne) != 0)
        personne = "2e personne";
    else if ((traits & t::kTroisiemePersonne) != 0)
        personne = "3e personne";

    if (forme.empty()) {
        if (!genreNombre.empty())
            ajoute(genreNombre.c_str(), " ");
    } else {
        ajoute(forme.c_str(), ", ");
        if (!personne.empty()) {
            // "3e personne du singulier"; a person without number stands alone.
            if ((traits & t::kSingulier) != 0 && (traits & t::kPluriel) == 0)
                personne += " du singulier";
            else if ((traits & t::kPluriel) != 0 && (traits & t::kSingulier) == 0)
                personne += " du pluriel";
            ajoute(personne.c_str(), ", ");
        } else if (!genreNombre.empty()) {
            // A participle agrees like an adjective.
            ajoute(genreNombre.c_str(), " ");
        }
    }
    if ((traits & t::kComparatif) != 0)
        ajoute("comparatif", ", ");
    if ((traits & t::kSuperlatif) != 0)
        ajoute("superlatif", ", ");
    return texte;
}

nbk::ChaineN InfoMotLexique::DonneNature(UniChaine const &, InterfaceRovavo *) const
{
    return nbk::ChaineN(TexteNature(langue, categoriePrismes, traitsPrismes), nbk::ChaineN::kCodageUTF8);
}

} // namespace modules
