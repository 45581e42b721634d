/*
 * Makes a result word from one dictionary form and answers what the result set asks about it. The
 * constructor copies the form's data into the word and stores its gender and number by criterion,
 * so later calls read the word and not the form. The trait predicates test the stored bits.
 * DonneValeursRime hands back the phonetic values and records the rhyme targets in the result
 * set's shared table, under keys made by NormalisePhonetique. RemplisDomaineMotsResultats adds the
 * domains afterwards, from the form it is given.
 */
#include "modules/common/recherche/MotRechercheLexique.h"

#include <algorithm>
#include <map>
#include <utility>

#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/phonetics/ConversionPhonetique.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/engine/InfoPhoneme.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "modules/common/phonetique/FichierPhonetique.h"
#include "modules/common/recherche/IndexRechercheLexique.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

namespace recherche {

namespace {

// The copy into a std::string supplies the terminating zero that c_str needs and a string_view
// does not promise.
nbk::ChaineN Texte(std::string_view utf8)
{
    return nbk::ChaineN(UniChaine(std::string(utf8).c_str(), UniChaine::kCodageUTF8));
}

// The (identifier, label) of a value of an enumerated criterion the words
// carry, made once: every result word asks for its own.
MotRechercheAvancee::PaireIdentEtiq const &ValeurEnumeree(UniChaine const &critere, unsigned code)
{
    using Table = std::map<std::pair<uint32_t, int32_t>, MotRechercheAvancee::PaireIdentEtiq>;
    static Table const table = [] {
        Table t;
        // Only these three criteria are tabulated; asking for another one yields the empty pair.
        for (UniChaine const *c : {&kCritereCategorieGrammaticale, &kCritereGenre, &kCritereNombre}) {
            uint32_t const no = IdentCritereAEnumCritere(*c);
            for (InfoValeurEnumeration const &v : ValeursEnumerationCritere(int32_t(no)))
                t.try_emplace({no, v.code}, nbk::ChaineN(*v.ident), Texte(v.etiquetteAbregee.Chaine()));
        }
        return t;
    }();
    // Static because the function returns a reference: an unknown code gets this empty pair, whose
    // empty label the constructor tests for.
    static MotRechercheAvancee::PaireIdentEtiq const aucune{};
    auto const v = table.find({IdentCritereAEnumCritere(critere), int32_t(code)});
    return v != table.end() ? v->second : aucune;
}

} // namespace

// The phonetic criteria are shared with the form, but the rhyme classes are kept as a plain
// pointer: they must outlive the word and its clones.
MotRechercheLexique::MotRechercheLexique(FormeDicoLexique const &f)
    : lemme(f.Lemme()), traits(f.Traits()), noForme(f.NoForme()), criteresPhonetiques(f.CriteresPhonetiques()),
      classesRimes(f.ClassesRimes())
{
    noMot = f.NoEntree();
    identDico = f.IdentDico();
    forme = f.DonneChaine();
    langue = f.Langue();
    // Clamped before narrowing: 300 becomes 255, where a bare cast would give 44.
    freq = static_cast<uint8_t>(std::clamp(f.Freq(), 0, 255));
    estVariantePrincipale = true;
    // Judged by spelling alone: a plural written like its lemma does not count as inflected.
    estFormeFlechie = forme != lemme;
    unsigned const code = CategorieRecherchePourCategorie(f.Categorie());
    categ = {int32_t(code), ValeurEnumeree(kCritereCategorieGrammaticale, code).second};
    // Both copies are taken before the end of the constructor appends gender and number to categ;
    // taken later, they would carry the longer label.
    categGrammaticale = categ;
    categSansGenreEtNombre = categ.second;
    estVerbe = f.Categorie() == lexique::Categorie::Verbe || f.Categorie() == lexique::Categorie::Auxiliaire;
    estNP = f.Categorie() == lexique::Categorie::NomPropre;
    // Capped before narrowing, as 65536 would otherwise wrap to 0.
    nombreDeLettres = static_cast<uint16_t>(std::min<uint64_t>(CompteNombreLettresPourRA(forme, false), 0xFFFF));
    for (char16_t c : forme.Prete())
        contientNonAlpha = contientNonAlpha || !UniCaractere::EstLettre(c);
    // Counts runs of vowels in the spelling, not sounds: "oiseau" has the runs "oi" and "eau", so
    // 2. NbSyllabesPhonetique works on transcriptions instead and may differ.
    nbSyllabes = static_cast<uint8_t>(f.DonneNbSyllabes(forme, false));
    auto const code12 = [](UniChaine const &ident) { return IdentNombreAEnumNombre(ident); };
    auto const code13 = [](UniChaine const &ident) { return IdentGenreAEnumGenre(ident); };
    // Points into the static table of ValeurEnumeree, and stays null when the form has no gender
    // trait. The first matching bit wins, so a form marked both masculine and feminine is stored
    // as masculine.
    MotRechercheAvancee::PaireIdentEtiq const *genre = nullptr;
    if (traits & lexique::traits::kMasculin)
        genre = &ValeurEnumeree(kCritereGenre, code13(kGenreMasculin));
    else if (traits & lexique::traits::kFeminin)
        genre = &ValeurEnumeree(kCritereGenre, code13(kGenreFeminin));
    else if (traits & lexique::traits::kEpicene)
        genre = &ValeurEnumeree(kCritereGenre, code13(kGenreEpicene));
    MotRechercheAvancee::PaireIdentEtiq const *nombre = nullptr;
    // Invariable is tested first: a form that also has the plural bit is stored as invariable,
    // though EstPluriel still answers true for it.
    if (traits & lexique::traits::kInvariable)
        nombre = &ValeurEnumeree(kCritereNombre, code12(kNombreInvariable));
    else if (traits & lexique::traits::kPluriel)
        nombre = &ValeurEnumeree(kCritereNombre, code12(kNombrePluriel));
    else if (traits & lexique::traits::kSingulier)
        nombre = &ValeurEnumeree(kCritereNombre, code12(kNombreSingulier));
    // Key 13 holds the gender and key 12 the number; a form without the trait gets no value under
    // that key.
    if (genre != nullptr)
        MetsValeur(13, V(*genre));
    if (nombre != nullptr)
        MetsValeur(12, V(*nombre));
    // The label shown with the word carries the form's gender and number
    // ("nom fém. sing."); the category alone stays apart for the grouping.
    for (MotRechercheAvancee::PaireIdentEtiq const *v : {genre, nombre})
        if (v != nullptr && !v->second.EstVide() && !categ.second.EstVide()) {
            // Gender comes before number. A word with an empty category label is left alone, so no
            // label starts with a blank.
            categ.second += nbk::ChaineN(u" ");
            categ.second += v->second;
        }
}

int MotRechercheLexique::DonneCategGrammaticale(rdico::InfoFormeDico const *) const { return categ.first; }

bool MotRechercheLexique::EstPluriel(rdico::InfoFormeDico const *) const
{
    // Each predicate reads its own bit, so several can be true together, or none, whatever single
    // value the constructor stored.
    return (traits & lexique::traits::kPluriel) != 0;
}

bool MotRechercheLexique::EstSingulier(rdico::InfoFormeDico const *) const
{
    return (traits & lexique::traits::kSingulier) != 0;
}

bool MotRechercheLexique::EstInvariable(rdico::InfoFormeDico const *) const
{
    return (traits & lexique::traits::kInvariable) != 0;
}

bool MotRechercheLexique::EstMasculin(rdico::InfoFormeDico const *) const
{
    return (traits & lexique::traits::kMasculin) != 0;
}

bool MotRechercheLexique::EstFeminin(rdico::InfoFormeDico const *) const
{
    return (traits & lexique::traits::kFeminin) != 0;
}

bool MotRechercheLexique::EstEpicene(rdico::InfoFormeDico const *) const
{
    // A separate trait: the masculine and feminine bits together do not make a form epicene here.
    return (traits & lexique::traits::kEpicene) != 0;
}

MotRechercheAvanceeImpl::ValeursParCritere
MotRechercheLexique::DonneValeursRime(rdico::InfoFormeDico const *, ResultatsRechercheAvanceePriveeGenerique *resultats)
{
    // Returned empty when the search had no phonetic criteria or no result set is given.
    ValeursParCritere valeurs;
    if (!criteresPhonetiques || resultats == nullptr)
        return valeurs;
    nbk::ChaineN const cible(u"RimeAvec");
    for (auto const &[critere, valeur] :
         criteresPhonetiques->Valeurs(resultats->DonneContextePerso(), noForme, noMot)) {
        // Rhyme targets are not returned to the caller: they go to the shared table, or are
        // dropped when the result set has no common part.
        if (critere != cible) {
            valeurs.Ajoute({critere, valeur});
        } else if (resultats->commun != nullptr) {
            // A copy, since normalising rewrites the text in place. Transcriptions with the same
            // key share one counter, and an existing counter is kept because other words may
            // already have been counted in it.
            nbk::ChaineN t(valeur.ValeurChaine());
            NormalisePhonetique(t);
            // Created at 0: the richness counts the words that rhyme with it.
            if (!resultats->commun->phonetiquesRimes.Contient(t))
                resultats->commun->phonetiquesRimes[t] = 0;
        }
    }
    return valeurs;
}

namespace {

dicophono::Syllabation const *SyllabationDe(eLangue langue)
{
    // Any language other than French gets the English syllabation.
    if (langue == eLangue::Francais)
        return dicophono::SyllabationFR::Commun();
    return dicophono::SyllabationEN::Commun();
}

} // namespace

nbk::ChaineN MotRechercheLexique::ConvertisPhonetiqueRime(nbk::ChaineN const &phonetique) const
{
    return dicophono::ConvertisPhonetiqueSelonOptions(phonetique, 2);
}

nbk::ListeT<unsigned int> MotRechercheLexique::NbSyllabesPhonetique(nbk::ChaineN const &phonetique) const
{
    return SyllabationDe(langue)->NbSyllabes(phonetique);
}

void MotRechercheLexique::NormalisePhonetique(nbk::ChaineN &phonetique) const
{
    phonetique = nbk::ChaineN(std::u16string_view(phonetique::CleDeTranscription(phonetique.Prete())));
}

namespace {

// The vowels and consonants of the language's rhymes, as the richness asks
// them of a phonetic character.
class ConvertisseurClassesRimes : public dicophono::ConvertisseurPhonetique {
public:
    ConvertisseurClassesRimes(ContextePerso const &contexte, modules::LanguePhonetique::ClassesRimes const &classes_)
        : ConvertisseurPhonetique(contexte), classes(classes_)
    {
    }
    // Vowels are looked up first, so a character listed in both classes is a vowel. A character in
    // no class returns false and leaves description untouched.
    bool DonneInfoSymbole(char16_t c, std::shared_ptr<dicophono::InfoPhoneme> &description) override
    {
        // Signs keep this default type too, so they are accepted without passing for vowels.
        int32_t type = dicophono::InfoPhoneme::kConsonne;
        if (classes.voyelles.find(c) != std::u16string::npos)
            type = dicophono::InfoPhoneme::kVoyelle;
        else if (classes.consonnes.find(c) == std::u16string::npos && classes.signes.find(c) == std::u16string::npos)
            return false;
        description = std::make_shared<dicophono::InfoPhoneme>(c, type, nbk::ChaineN(), nbk::ChaineN(), nbk::ChaineN());
        return true;
    }
    // The conversions return their input unchanged; this class only contributes the sound classes.
    nbk::ChaineN ConvertitCaractereAPI(char16_t c, std::shared_ptr<dicophono::ContexteTraduction>) override
    {
        return nbk::ChaineN(c);
    }
    nbk::ChaineN ConvertitCaractereMaison(char16_t c, std::shared_ptr<dicophono::ContexteTraduction>) override
    {
        return nbk::ChaineN(c);
    }
    nbk::ChaineN ConvertitAPI(nbk::ChaineN const &t) override { return t; }
    nbk::ChaineN ConvertitMaison(nbk::ChaineN const &t) override { return t; }

private:
    // Not owned: the classes must live as long as the converter.
    modules::LanguePhonetique::ClassesRimes const &classes;
};

} // namespace

std::unique_ptr<dicophono::ConvertisseurPhonetique>
MotRechercheLexique::CreeConvertisseurPhonetique(ContextePerso const &contexte) const
{
    if (classesRimes == nullptr)
        return nullptr;
    return std::make_unique<ConvertisseurClassesRimes>(contexte, *classesRimes);
}

void MotRechercheLexique::RemplisDomaineMotsResultats(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                                                      ResultatsRechercheAvanceePriveeCommun *)
{
    // A form that carries no advanced search values leaves the word unchanged.
    auto const *recherche = dynamic_cast<InfoFormeRechercheAvancee const *>(forme);
    if (recherche == nullptr)
        return;
    nbk::ChaineN const critere(kCritereDomaine);
    V::ListePairesIdentEtiq domaines;
    for (auto const &[c, valeur] : recherche->ValeursRechercheAvancee()) {
        if (c != critere)
            continue;
        unsigned const code = IdentDomaineAEnumDomaine(valeur.ValeurChaine());
        // Code 0 stands for an unrecognised domain and is skipped. Repeats are dropped at their
        // later place: values A, B, A give A, B.
        for (InfoValeurEnumeration const &v : ValeursEnumerationCritere(int32_t(IdentCritereAEnumCritere(kCritereDomaine))))
            if (code != 0 && v.code == int32_t(code) &&
                std::none_of(domaines.begin(), domaines.end(), [&](auto const &d) { return d.first == nbk::ChaineN(*v.ident); }))
                domaines.Ajoute({nbk::ChaineN(*v.ident), nbk::ChaineN(Localiser(contexte, v.etiquette))});
    }
    // With no domain found, no empty list is stored.
    if (domaines.Taille() > 0)
        MetsValeur(eTypeIdentValDynamique::Domaines, V(domaines));
}

std::shared_ptr<MotRechercheAvancee> MotRechercheLexique::Clone() const
{
    // The copy shares the phonetic criteria and points to the same rhyme classes.
    return std::make_shared<MotRechercheLexique>(*this);
}

} // namespace recherche
