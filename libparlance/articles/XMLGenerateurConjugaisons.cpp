// The conjugation base: its markup, header title and dispatch.

#include "libparlance/articles/XMLGenerateurConjugaisons.h"

#include <cstddef>
#include <optional>
#include <string>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/articles/TextesLocalisesGardes.h"
#include "libparlance/constants/VocabulaireOuvrages.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"

// The header declares these constants extern; without that declaration a const at namespace scope
// would be private to this file and the language modules could not link to it. Format fills the
// placeholders in order, so a change to one of them means changing the calls that fill it.
UniChaine const kDebutConjugaison(u"<conjugaison pronom=\"%s\" pronom_condensay=\"%s\" pronom_prefixe=\"%s\">");
UniChaine const kFinConjugaison(u"</conjugaison>\n");
UniChaine const kDebutFlexionConjug(u"<flexion>");
UniChaine const kFinFlexionConjug(u"</flexion>\n");
UniChaine const kDebutListeAuxiliaire(u"<listeauxiliaire>");
UniChaine const kFinListeAuxiliaire(u"</listeauxiliaire>\n");
// The idNum written here is the number by which the phonetic table of the tense is later requested
// through the "temps" link parameter.
UniChaine const kDebutTemps(u"<temps ident=\"%s\" guide=\"%d\" idNum=\"%d\">");
UniChaine const kDebutType(u"<type>");
UniChaine const kFinType(u"</type>\n");

// Inside the body, convertisseur names the parameter, which is already null after the move; the
// converter itself is reached through PreteConvertisseur().
XMLGenerateurConjugaisonsImpl::XMLGenerateurConjugaisonsImpl(
    ContextePerso const &contexte, std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur,
    dicophono::Syllabation *syllabation, dicophono::UtilitairePhonetique *utilitaire)
    : XMLGenerateurOuvrageImpl(contexte), convertisseur(std::move(convertisseur)), syllabation(syllabation),
      utilitaire(utilitaire)
{
    // The verbal link of the base is written for this presentation only.
    MetsValeurReservee(2);
    // The writers below only append to this buffer, so it has to start out empty.
    PreteXML() = UniChaine();
}

// Destroying the generator frees the converter it owns, while the syllabation and the phonetic
// services are plain pointers and stay with their owner.
XMLGenerateurConjugaisonsImpl::~XMLGenerateurConjugaisonsImpl() = default;

UniChaine XMLGenerateurConjugaisonsImpl::IdentifiantOuvrage() const
{
    return UniChaine(u"conjug");
}

UniChaine XMLGenerateurConjugaisonsImpl::DonneXMLPartiel(eTypeContenu type)
{
    if (type != tcConjugaisonTables)
        return UniChaine();
    // This call is pure virtual here, so the article comes from the derived class of the language
    // module.
    return DonneXMLConjugaisons();
}

UniChaine XMLGenerateurConjugaisonsImpl::GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &parametres,
                                                                 bool)
{
    // The optional tells an absent parameter from a present one, which is why it is tested before
    // being dereferenced.
    std::optional<UniChaine> const type = TrouveValeurParametreDeLien(parametres, std::string("typeContenu"));
    if (!type || DonneTypeContenuPourChaine(*type) != tcConjugaisonTablePhonetique)
        return UniChaine();
    std::optional<UniChaine> const temps = TrouveValeurParametreDeLien(parametres, std::string("temps"));
    // Nine digits give at most 999999999, which fits in a 32-bit int, whereas ten could exceed
    // 2147483647. The limit counts characters, so "0000000012" is refused too. The empty text must
    // be refused here because the digit loop would let it through.
    if (!temps || temps->EstVide() || temps->Texte().size() > 9)
        return UniChaine();
    // Only plain digits name a tense: a sign, blanks or a number past the
    // tables would otherwise be read as some other tense.
    for (char16_t c : temps->Texte())
        if (c < u'0' || c > u'9')
            return UniChaine();
    // A number such as 999999999 passes the checks above, so the derived class must still answer
    // with an empty text when its tables have no such tense.
    return DonneXMLTablePhonetique(temps->DonneEntier());
}

namespace {

// The catalogues tell the titles that name the word by their message context;
// the others have none (the translator's comment is in the catalogue).
constexpr char const *kContexteMot = "l'argument est le mot cherché";

// The four titles, by number.
enum : std::size_t { kTitreConjugaisons, kTitreCensure, kTitreInconnu, kTitreAucune, kNbTitres };

// Every article is headed by one of the same few titles: looked up once per
// thread, catalogues and language.
thread_local TextesLocalisesGardes<kNbTitres> titresGardes;

// Gives one title in the requested language. Neither texte nor contexteMessage is handed to the
// cache, only numero is, so a number must keep the same text and message context at every call.
UniChaine Titre(ContextePerso const *contexte, eLangue langue, std::size_t numero, char const *texte,
                char const *contexteMessage)
{
    // Without a context there are no catalogues to consult, so the source text itself is the
    // title, with any {1} left in place.
    if (!contexte)
        return UniChaine(texte, UniChaine::kCodageUTF8);
    return titresGardes.Donne(contexte->DonneContexteLocalisation(), LocalePourLangue(*contexte, langue), numero,
                              [&] {
                                  return static_cast<UniChaine>(Localiser(
                                      *contexte, langue, ChaineLocalisable(texte, contexteMessage, "LingL")));
                              });
}

} // namespace

// Any nonzero argument counts as having conjugations. The controlled-access title is considered
// only in that case: a flagged headword at filter level 1 gets it, at any other level it gets
// "Conjugaison de {1}", and without conjugations it gets one of the last two titles.
UniChaine XMLGenerateurConjugaisonsImpl::DonneTitreEntete(int aDesConjugaisons) const
{
    ContextePerso const *contexte = DonneContextePerso();
    eLangue const langue = PreteMotHomographe().DonneLangue();
    if (aDesConjugaisons) {
        // (the headword's flag first: most are not censurable, and the
        // preferences are looked up by key)
        if (contexte && EstVedetteCensuree() && static_cast<int>(contexte->DonnePrefs().DonneNiveauFiltrage()) == 1)
            return Titre(contexte, langue, kTitreCensure, "Conjugaison\u00A0: accès contrôlé", "");
        return Titre(contexte, langue, kTitreConjugaisons, "Conjugaison de {1}", kContexteMot);
    }
    // An unknown word gets a title without {1}, hence the empty message context, unlike the final
    // case, which names the word.
    if (PreteMotHomographe().EstMotInconnu())
        return Titre(contexte, langue, kTitreInconnu, "Aucune conjugaison répertoriée", "");
    return Titre(contexte, langue, kTitreAucune, "Aucune conjugaison pour {1}", kContexteMot);
}

namespace {

// Meant for values only, before they are joined to the markup; the tag constants are appended
// without it.
UniChaine E(UniChaine const &texte)
{
    return XMLGenerateurOuvrageImpl::EchappeTexteExterne(texte);
}

} // namespace

// The long and short types go in child elements after the start tag, and the end is left to
// GenereXMLFinAuxiliaire. The text parameters share one type, so the compiler will not notice two
// of them being swapped.
void XMLGenerateurConjugaisonsImpl::GenereXMLDebutAuxiliaire(UniChaine const &ident, UniChaine const &typeLong,
                                                             UniChaine const &typeCourt, UniChaine const &actif,
                                                             UniChaine const &avecFocus, int guide)
{
    // Format receives addresses, so the escaped copies need names and must live until the call
    // returns.
    UniChaine const i = E(ident), a = E(actif), f = E(avecFocus);
    UniChaine element;
    PreteXML() += element.Format(xmlouv::kDebutAuxiliaire, &i, &a, &f,
                                 static_cast<int64_t>(guide));
    PreteXML() += UniChaine(u"<type_long>") + E(typeLong) + UniChaine(u"</type_long>\n");
    PreteXML() += UniChaine(u"<type_court>") + E(typeCourt) + UniChaine(u"</type_court>\n");
}

// An int as second argument selects this overload, whose number is filled in between the
// identifier and the active flag.
void XMLGenerateurConjugaisonsImpl::GenereXMLDebutAuxiliaire(UniChaine const &ident, int noAuxiliaire,
                                                             UniChaine const &typeLong, UniChaine const &typeCourt,
                                                             UniChaine const &actif, UniChaine const &avecFocus,
                                                             int guide)
{
    UniChaine const i = E(ident), a = E(actif), f = E(avecFocus);
    UniChaine element;
    PreteXML() += element.Format(xmlouv::kDebutAuxiliaireNumero, &i, static_cast<int64_t>(noAuxiliaire), &a, &f, static_cast<int64_t>(guide));
    PreteXML() += UniChaine(u"<type_long>") + E(typeLong) + UniChaine(u"</type_long>\n");
    PreteXML() += UniChaine(u"<type_court>") + E(typeCourt) + UniChaine(u"</type_court>\n");
}

void XMLGenerateurConjugaisonsImpl::GenereXMLDebutMode(UniChaine const &ident, UniChaine const &type, int guide)
{
    UniChaine const i = E(ident), t = E(type);
    UniChaine element;
    PreteXML() += element.Format(kDebutMode, &i, &t, static_cast<int64_t>(guide));
}

// Nothing records which elements are open, so the caller must pair each start with its end and
// close inner elements first.
void XMLGenerateurConjugaisonsImpl::GenereXMLFinAuxiliaire()
{
    PreteXML() += xmlouv::kFinAuxiliaire;
}

void XMLGenerateurConjugaisonsImpl::GenereXMLFinMode()
{
    PreteXML() += kFinMode;
}

// This class has no writer for the start of a tense; kDebutTemps is there for the generator to
// format itself.
void XMLGenerateurConjugaisonsImpl::GenereXMLFinTemps()
{
    PreteXML() += kFinTemps;
}
