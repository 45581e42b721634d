// Running a query into a result set: reading the criteria, collecting the words
// of the candidate forms, then sorting, validating, grouping; the empty page; and
// the page's picks of dynamic filter values.

#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <random>
#include <typeinfo>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/search/DescriptionCritereRA.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"

namespace {

constexpr char kContexteFiltre[] = "Filtre dans la recherche avancée.";

nbk::ChaineN Etiquette(ContextePerso const &contexte, char const *msgid)
{
    return Localiser(contexte, ChaineLocalisable(msgid, kContexteFiltre, "Ling"));
}

// The library's own generator for the interruption quota: one per thread, seeded
// once from the system, never the C library's shared state.
uint32_t TirageBibliotheque()
{
    thread_local std::minstd_rand generateur{std::random_device{}()};
    return static_cast<uint32_t>(generateur());
}

// The lowest of bits 0 to 3 of the language mask, 0 when none is set.
eLangue LanguePourMasque(uint64_t masque)
{
    // Bits above the fourth are ignored. A mask of 12 (bits 2 and 3) gives 2, while a mask of 16
    // keeps no bit and gives 0, the same result as bit 0 alone.
    uint64_t const bits = masque & 0xF;
    return static_cast<eLangue>(bits == 0 ? 0 : std::countr_zero(bits));
}

// A result of 0 can mean no table, no such key or a stored 0. A caller that must tell a missing
// option from one set to 0 passes presente, which is written in every case.
uint64_t OptionRecherche(ResultatsRechercheAvanceePriveeGenerique::TableOptionsRecherche const *options,
                         UniChaine const &cle, bool *presente = nullptr)
{
    auto const *v = options == nullptr ? nullptr : options->DonneValeur(cle);
    if (presente != nullptr)
        *presente = v != nullptr;
    return v == nullptr ? 0 : *v;
}

// The pointer leads into the caller's table, so it must not outlive that table. Null covers both a
// missing table and a missing key.
UniChaine const *OptionAffichage(ResultatsRechercheAvanceePriveeGenerique::TableOptionsAffichage const *options,
                                 UniChaine const &cle)
{
    return options == nullptr ? nullptr : options->DonneValeur(cle);
}

// The text size in percent; 100 when absent or not a positive number.
int32_t TailleTexte(ResultatsRechercheAvanceePriveeGenerique::TableOptionsAffichage const *options)
{
    UniChaine const *taille = OptionAffichage(options, kOptionAffichageRATailleTexte);
    int const valeur = taille == nullptr ? 0 : taille->DonneEntier();
    return valeur > 0 ? valeur : 100;
}

// The pattern a word criterion searches: its value, with the wildcards its
// operator stands for.
UniChaine MotifCritereMot(UniChaine const &valeur, UniChaine const &operateur)
{
    // With the value "chat", the first pair of operators gives "chat*", the second "*chat" and the
    // third "*chat*". Init uses the pattern to spot searches on a short beginning, which get a
    // lower word limit.
    switch (CritereRechercheAvancee::OperateurAvecIdentificateur(operateur)) {
    case CritereRechercheAvancee::kCommencePar:
    case CritereRechercheAvancee::kCommenceParExclusif:
        return valeur + UniChaine(u"*");
    case CritereRechercheAvancee::kTerminePar:
    case CritereRechercheAvancee::kTermineParExclusif:
        return UniChaine(u"*") + valeur;
    case CritereRechercheAvancee::kContient:
    case CritereRechercheAvancee::kContientExclusif:
        return UniChaine(u"*") + valeur + UniChaine(u"*");
    default:
        return valeur;
    }
}

// The forms of a search are of one kind or a few: the way from a form to the
// word source it also is, a cross cast that walks the class hierarchy, is found
// once per kind of form (and place of the form within it) and then taken again.
class VoieVersSource {
public:
    // Remembers the last kind of form seen and the distance from the start of the whole object to
    // its word source. While the forms stay of that kind, the source is found by adding the
    // distance, with no cross cast. A form that is no word source gives null, and that answer is
    // remembered as well.
    SourceMotRechercheAvancee const *Source(rdico::InfoFormeDico const *forme)
    {
        if (forme == nullptr)
            return nullptr;
        // A dynamic cast to void gives the start of the complete object, whatever base the pointer
        // refers to. Distances are measured from there because the layout is fixed for a given
        // complete type.
        auto const *debut = static_cast<char const *>(dynamic_cast<void const *>(forme));
        std::type_info const *type = &typeid(*forme);
        std::ptrdiff_t const place = reinterpret_cast<char const *>(forme) - debut;
        // The place is compared as well as the type, since one object can hold the same base at
        // two places and the cast may then end differently. The types are compared by address: two
        // descriptors of one type would merely cost another cast.
        if (type != type_ || place != place_) {
            auto const *source = dynamic_cast<SourceMotRechercheAvancee const *>(forme);
            type_ = type;
            place_ = place;
            aSource_ = source != nullptr;
            decalage_ = aSource_ ? reinterpret_cast<char const *>(source) - debut : 0;
            return source;
        }
        // Valid only because the type and the place have just been matched with the remembered
        // ones; the distance means nothing for another kind of form.
        return aSource_ ? reinterpret_cast<SourceMotRechercheAvancee const *>(debut + decalage_) : nullptr;
    }

private:
    // Null until the first form is seen, so the first call takes the full cast and fills the other
    // fields.
    std::type_info const *type_ = nullptr;
    std::ptrdiff_t place_ = 0;
    bool aSource_ = false;
    std::ptrdiff_t decalage_ = 0;
};

} // namespace

// Turns the header title chosen by the page into a criterion number. INT_MAX stands for a title
// that is none of the three, so it cannot be mistaken for criterion 0, which Init uses for a page
// without this setting.
int32_t ResultatsRechercheAvanceePriveeGenerique::DonneNoCriterePourOptionAffichageEntete(UniChaine const &valeur)
{
    if (valeur == kOptionAffichageRATitreEnteteRimeAvec)
        return kCritereRARimes;
    if (valeur == kOptionAffichageRATitreEnteteDefinitionContient)
        return kCritereRADefinitionContient;
    if (valeur == kOptionAffichageRATitreEnteteMot)
        return 1;
    return INT_MAX;
}

// The result says whether to go on, not whether there was an interruption. A stop by the user
// returns true: the run finishes with the words it already has and only the flag records it. The
// other kind returns false, and the callers then give up at once.
bool ResultatsRechercheAvanceePriveeGenerique::VerifieInterruption()
{
    if (delegueInterruption == nullptr)
        return true;
    // The user's stop is looked at first, so when both kinds are pending the run is still finished
    // normally.
    if (delegueInterruption->EstInterrompuParLUtilisateur()) {
        interrompuParUtilisateur = true;
        return true;
    }
    if (delegueInterruption->DoitInterrompre()) {
        interrompuBrusquement = true;
        return false;
    }
    return true;
}

// Builds the filters from the direct children of the root group, then adds those the page needs
// whatever was asked. The request and estVide must be set before the call. The ranks come from the
// number of filters present at each moment, so the order of the steps decides the order of the
// filters.
void ResultatsRechercheAvanceePriveeGenerique::ObtiensLesCriteres()
{
    if (!requete)
        return;
    ContextePerso const &contexte = DonneContextePerso();
    // When the root is not a group, the operator is 0 and the list of children stays empty, so
    // just the filters added after the loop are created.
    auto const *racine = dynamic_cast<CritereGroupeRechercheAvancee const *>(requete.get());
    operateurRacine = racine == nullptr ? 0 : static_cast<int32_t>(racine->TypeOperateurLogique());

    auto creeFiltre = [this, &contexte](unsigned int s, DescriptionCritere const &description) {
        // When a criterion occurs twice, the filter keeps the label and rank of the first
        // occurrence; the second one still adds its sentence, operator and labels further down.
        if (AFiltre(s))
            return;
        // Taken before Filtre creates the entry: the first filter gets rank 0, the next one rank
        // 1.
        int32_t const rang = static_cast<int32_t>(commun->filtres.Taille());
        auto &filtre = Filtre(s);
        filtre.rang = rang;
        filtre.estFeminin = CritereEstDeGenreFeminin(s);
        if (UtiliserPlurielPourSidebar(s))
            filtre.etiquette = Localiser(contexte, DonnePlurielPourSidebar(s));
        else
            filtre.etiquette = Localiser(contexte, description.Etiquette());
    };
    // For filters that no criterion of the request brought: the description comes from the
    // catalogue, through the criterion number.
    auto creeFiltreCatalogue = [&](unsigned int s) {
        creeFiltre(s, PreteDescriptionsCritereCommun(contexte, EnumCritereAIdentCritere(s)));
    };
    // Unlike creeFiltre, this one overwrites the label, gender and rank of a filter that already
    // exists, so a caller that wants to keep them tests AFiltre first. A null msgid gives an empty
    // label. The pointer returned lets the caller set further fields.
    auto creePseudoFiltre = [this, &contexte](unsigned int n, char const *msgid, bool feminin, int32_t rang) {
        auto &filtre = Filtre(n);
        filtre.etiquette = msgid == nullptr ? nbk::ChaineN() : Etiquette(contexte, msgid);
        filtre.estFeminin = feminin;
        filtre.rang = rang;
        return &filtre;
    };

    CritereGroupeRechercheAvancee::ListeCriteres enfants;
    if (racine != nullptr)
        enfants = racine->DonneCriteres();
    for (auto const &enfant : enfants) {
        // A nested group is no simple criterion and is passed over with its content; so is a
        // criterion that is switched off.
        auto const *simple = dynamic_cast<CritereSimpleRechercheAvancee const *>(enfant.get());
        if (simple == nullptr || !simple->EstActif())
            continue;
        auto const &description = PreteDescriptionsCritereCommun(contexte, simple->Ident());
        unsigned int const s = IdentCritereAEnumCritere(description.Ident());
        // A criterion the catalogue does not know has no filter to offer.
        if (s == 0)
            continue;
        noCritereUnique = noCritereUnique == 0 ? static_cast<int32_t>(s) : 0;
        creeFiltre(s, description);
        // The sentence the page shows for this occurrence. The lexical interface
        // has no way to fetch a word by its number, so the value gets no word
        // link: it stays plain, emphasised text.
        {
            auto const critere = std::dynamic_pointer_cast<CritereSimpleRechercheAvancee>(enfant);
            TripletChaineCritere const triplet = CtrlRechercheAvancee::PreteTripletFormeLong(contexte, critere,
                                                                                            description);
            // The text and the emphasis at the same index belong together: 0 for the criterion, 1
            // for the operator, 2 for the value.
            FormeLongueCritereRA forme;
            forme.textes[0] = triplet.critere;
            forme.emphases[0] = triplet.critereEnEvidence;
            forme.textes[1] = triplet.operateur;
            forme.emphases[1] = triplet.operateurEnEvidence;
            forme.textes[2] = triplet.valeur;
            forme.emphases[2] = triplet.valeurEnEvidence;
            UniChaine phrase = ComposeDescriptionCritereRA(forme, s, nullptr);
            // A criterion that selects nothing in a language of the main
            // dictionaries says so after its sentence: otherwise the page would
            // only show fewer words, with no hint why.
            if (!phrase.EstVide()) {
                UniChaine note = PreteNoteSansDonneesCritere(contexte, description);
                if (!note.EstVide()) {
                    // The note is escaped before it joins the sentence, and the sentence is left
                    // as it was composed. Escaping the two together would also escape the emphasis
                    // markup.
                    note.EncodeCaracteresReservesHTML();
                    phrase += UniChaine(u" — ") + note;
                }
                // Sentences pile up on the filter, so a criterion used twice shows two of them
                // under a single filter.
                Filtre(s).descriptions.Ajoute(std::move(phrase));
            }
        }
        // A criterion may occur several times, so the test keeps its sort from being offered
        // twice.
        if (s == 6 && !trisDisponibles.Contient(TriParNombreDeLettres()))
            trisDisponibles.Ajoute(TriParNombreDeLettres());
        if (s == 8 && !trisDisponibles.Contient(TriParFrequence()))
            trisDisponibles.Ajoute(TriParFrequence());

        UniChaine const &operateur = simple->Parametre(kParametreOperateur).ValeurChaine();
        UniChaine const &attendu = simple->Parametre(kParametreResultatAttendu).ValeurChaine();
        nbk::ChaineN etiquetteOperateur;
        nbk::ChaineN etiquetteValeur;
        if (!operateur.EstVide()) {
            // An anagram search keeps its letters for the default value of the letter filter, and
            // the filter made here switches off all grouping in RegroupeListes.
            if (s == 1 && operateur == kOperateurAnagramme) {
                lettresAnagramme = T(attendu);
                bool presente = false;
                uint64_t const accent = OptionRecherche(optionsRecherche, rdico::MalgrayAccent, &presente);
                // Accents count only when the option is given and differs from 1. A missing option
                // reads as 0 too, which is why presente is needed.
                anagrammeAvecAccents = presente && accent != 1;
                creePseudoFiltre(kCritereRAAnagramme, "Anagrammes", true, -1);
                creePseudoFiltre(kCritereRANomsPropres, nullptr, false,
                                 static_cast<int32_t>(commun->filtres.Taille()))
                    ->horsColonne = true;
            } else if (s == 1 && operateur == kOperateurContient) {
                // The first text is kept and gets its filter. A later criterion of this kind
                // removes the filter but leaves the text: with "cha" then "eau", texteContenu is
                // still "cha".
                if (texteContenu.EstVide()) {
                    texteContenu = T(attendu);
                    creePseudoFiltre(kCritereRAContient, "Mot", false, -1);
                } else {
                    // Two "contains" criteria: no single contained text to filter on.
                    commun->filtres.Enleve(kCritereRAContient);
                }
            }
            // RegroupeListes reads this set on filter 1 to choose how words are grouped, so the
            // operator is stored as its identifier and not as its label.
            Filtre(s).operateurs.Insere(T(operateur));
            etiquetteOperateur = T(description.PreteEtiquetteOperateurCritere(contexte, operateur));
        }
        if (!attendu.EstVide()) {
            etiquetteValeur = T(description.PreteEtiquetteValeurEnumerationCritere(contexte, attendu));
            // The search is for one exact word only when no other kind of criterion narrows it.
            // This test comes before the one on criterion 5, whose extra numbers are therefore not
            // added in that case.
            if (operateur == kOperateurCorrespond && requete->DonneNbCriteresDifferents() == 1) {
                rechercheMotExact = true;
                motRecherchay = etiquetteValeur;
            } else if (s == 5) {
                // These numbers go into the shared part, beside the filters, and create no filter
                // by themselves.
                auto &supplement = commun->criteresSupplementaires;
                if (attendu == u"PatrimoineMondial") {
                    supplement.Insere(255);
                } else if (attendu == u"Villes") {
                    supplement.Insere(1);
                    supplement.Insere(254);
                } else if (attendu == u"Pays") {
                    for (unsigned int n : {4u, 1u, 12u, 13u, 254u})
                        supplement.Insere(n);
                }
            }
        }
        // Added even when the operator or the value is empty, so there is one pair per criterion
        // kept. Init reads the pairs of filter 2 to recognise a search for proverbs.
        Filtre(s).libellays.Ajoute({etiquetteOperateur, etiquetteValeur});

        // Depends on estVide, which both ways of starting a result set write before calling this
        // method. An empty page gets neither of the two rhyme filters.
        if (s == 9 && !estVide) {
            // The phonetic endings come from the dictionary's rhyme service, reached
            // through the modules; the two filters exist whatever they give.
            creePseudoFiltre(kCritereRAVariantesRimes, "Variantes", true,
                             static_cast<int32_t>(commun->filtres.Taille()));
            creePseudoFiltre(kCritereRARimes, "Rimes", true, static_cast<int32_t>(commun->filtres.Taille()));
        }
    }

    // Filter 2 exists after this call even if the request does not mention it. Its rank is put
    // back to 0, since creeFiltre has just given it the number of filters already there.
    if (!AFiltre(2)) {
        creeFiltreCatalogue(2);
        Filtre(2).rang = 0;
    }
    // Criterion 9 brings filters 7 and 8 with it. Filter 7 in turn matters to Init, where it
    // changes the default for words that are not purely alphabetic.
    if (AFiltre(9)) {
        creeFiltreCatalogue(7);
        creeFiltreCatalogue(8);
    }
    // The tests on existing filters matter because creePseudoFiltre would otherwise replace the
    // label and rank of a filter that is already in place.
    if (AFiltre(3) && !AFiltre(kCritereRAContextes))
        creePseudoFiltre(kCritereRAContextes, "Contextes", false, static_cast<int32_t>(commun->filtres.Taille()));
    if (AFiltre(18) && !AFiltre(kCritereRATypeTraduction))
        creePseudoFiltre(kCritereRATypeTraduction, "Traductions", false,
                         static_cast<int32_t>(commun->filtres.Taille()));
    if (!AFiltre(kCritereRAHomographes))
        creePseudoFiltre(kCritereRAHomographes, "Homographes", false, static_cast<int32_t>(commun->filtres.Taille()));
}

// Validates, groups, then counts. Grouping works on the lines that validation has just rebuilt,
// and the total is a number of lines, so the order cannot change. Pass false when only a filter
// value has changed: the total then stays at what it was without that filter.
void ResultatsRechercheAvanceePriveeGenerique::Rafraichis(bool recompte)
{
    MettreAJourMotsValides();
    if (interrompuBrusquement)
        return;
    RegrouperMotsValides();
    // Grouping keeps the words in their order and leaves their masks alone: the
    // count may read the masks the validation just gave.
    decompteSurMasquesCalcules_ = true;
    RemplisDecompteDesFiltres();
    // The permission holds for the one count above. Once a filter value changes, the masks no
    // longer match it until the next validation.
    decompteSurMasquesCalcules_ = false;
    if (recompte)
        RafraichisCardinalitay();
}

// Used when the chosen values together leave no line. It goes through the filters one by one,
// releases or replaces a value that has no word, and validates again, stopping as soon as a line
// appears. Filters not reached by then keep their values.
void ResultatsRechercheAvanceePriveeGenerique::RelacheFiltresSansMot()
{
    if (!motsValides.EstVide())
        return;
    // The numbers are copied first because the loop below runs Rafraichis, and a walk over the
    // table itself would depend on nothing being added to or removed from it meanwhile.
    nbk::ListeT<unsigned int> numeros;
    for (auto const &filtre : commun->filtres)
        numeros.Ajoute(filtre.first);
    for (unsigned int n : numeros) {
        if (!motsValides.EstVide() || interrompuBrusquement)
            break;
        // The option boxes are the user's choice of what words count, not a value.
        if (n == kCritereRANonAlpha || n == kCritereRAFormesCanoniques)
            continue;
        auto &filtre = Filtre(n);
        // A value that still has words is not the one to blame, so it stays.
        if (filtre.valeurCourante.EstVide() || DecomptePourValeur(n, filtre.valeurCourante) > 0)
            continue;
        // Empty unless the variants case below fills it, which means the filter is simply
        // released.
        nbk::ChaineN remplacement;
        if (n == kCritereRAVariantesRimes && !filtre.decomptes.EstVide()) {
            // The last variant of the counts.
            nbk::ChaineN const *derniere = nullptr;
            // Walks to the end to find the last key. The table is not empty, as tested above, so
            // the pointer is set when it is read.
            for (auto const &entree : filtre.decomptes)
                derniere = &entree.first;
            // The counts are keyed by the shown text. When an identifier is recorded for that
            // text, it is the identifier that becomes the value.
            auto const *ident = filtre.identsValeurs.DonneValeur(*derniere);
            remplacement = ident == nullptr ? *derniere : *ident;
        }
        filtre.valeurCourante = remplacement;
        // The total is not counted again: giving up a filter value does not change the number of
        // lines found without it.
        Rafraichis(false);
    }
}

// Runs the whole request: settings, criteria, one word per usable form, default values, sorting,
// then validation and grouping. The list of forms is consumed. An abrupt interruption leaves at
// the next check with whatever is built so far; a stop by the user ends the collection early but
// still gives sorted, grouped lines.
void ResultatsRechercheAvanceePriveeGenerique::Init(CtrlRechercheAvancee *ctrl_,
                                                    std::shared_ptr<CritereRechercheAvancee> requete_,
                                                    ListeFormes &formes,
                                                    TableOptionsAffichage const *optionsAffichage_,
                                                    rdico::DelegueInterruptionRecherche *delegue, InterfaceRovavo *rovavo_)
{
    optionsAffichage = optionsAffichage_;
    // 1-2
    for (UniChaine const *tri : {&kOptionAffichageRATriAppliquayPertinence, &TriAlphabetique(),
                                 &kOptionAffichageRATriAppliquayCategorie})
        trisDisponibles.Ajoute(*tri);
    rovavo = rovavo_;
    interrompuParUtilisateur = false;
    interrompuBrusquement = false;
    tailleTexte = TailleTexte(optionsAffichage);
    nbMotsParPage = 100;
    nbMaxMots = 1000;
    // Moved into the object before the criteria are read, because ObtiensLesCriteres works on the
    // member and the parameter is empty from here on.
    requete = std::move(requete_);
    ctrl = ctrl_;
    delegueInterruption = delegue;
    // 3-4
    if (requete) {
        CritereRechercheAvancee::ListeCriteresConst mots;
        requete->ContientCriteres(UniChaine(u"Mot"), mots);
        for (auto const *critere : mots) {
            auto const *simple = dynamic_cast<CritereSimpleRechercheAvancee const *>(critere);
            if (simple == nullptr)
                continue;
            UniChaine const motif = MotifCritereMot(simple->Parametre(kParametreResultatAttendu).ValeurChaine(),
                                                    simple->Parametre(kParametreOperateur).ValeurChaine());
            // Counts the characters other than the wildcard. "abc*" has 3 and lowers the limit to
            // 500 words; "abcd*" has 4 and keeps 1000. "*ab*" also ends with the wildcard and is
            // lowered, while "*ab" is not.
            int autres = 0;
            for (int i = 0; i < motif.Longueur(); ++i)
                if (motif[i] != u'*')
                    ++autres;
            if (!motif.EstVide() && motif[motif.Longueur() - 1] == u'*' && autres < 4)
                nbMaxMots = 500;
        }
    }
    nbPagesMax = nbMaxMots / nbMotsParPage;
    // 5
    if (!formes.EstVide() && formes[0])
        langue = formes[0]->Langue();
    else
        langue = LanguePourMasque(OptionRecherche(optionsRecherche, rdico::BitsLanguesActives));
    // 6
    typeRecherche = requete ? requete->DonneTypeRecherche() : 0;
    noCritereEntete = 0;
    // The presence of the option is enough; its value is not read. A compact page shows everything
    // on one page, so this must come after the limits computed above, which it replaces.
    if (OptionAffichage(optionsAffichage, kOptionAffichageRAMobileCompact) != nullptr) {
        UniChaine const *titre = OptionAffichage(optionsAffichage, kOptionAffichageRATitreEntete);
        noCritereEntete = DonneNoCriterePourOptionAffichageEntete(titre == nullptr ? UniChaine() : *titre);
        nbMotsParPage = nbMaxMots = INT_MAX;
        nbPagesMax = 1;
    }
    // 7
    if (UniChaine const *apercu = OptionAffichage(optionsAffichage, kOptionAffichageRAMasquerApercu))
        masquerApercu = *apercu == u"1";
    else
        masquerApercu = noCritereEntete == kCritereRARimes;
    // 8
    noCritereUnique = 0;
    UniChaine const *page = OptionAffichage(optionsAffichage, kOptionAffichageRAPageCourante);
    // A page number that does not read as one is the first page.
    pageCourante = page == nullptr ? 1 : std::max(1, page->DonneEntier());
    // Each minimum starts above its maximum, so bounds that were never updated do not look equal
    // in the tests made after the collection.
    pertinenceMax = 1;
    pertinenceMin = 100;
    nbLettresMax = 0;
    nbLettresMin = 4294967295u;
    // Written before the criteria are read, because the rhyme filters depend on it.
    estVide = false;
    aMotsSansNonAlpha = aMotsAvecNonAlpha = aFormesCanoniques = aFormesFlechies = false;
    // 9
    ObtiensLesCriteres();
    // 10-11
    {
        // Both option boxes are filters whose value is the text "vrai" or "faux", never empty
        // after this step. The code that clears or sets aside filter values leaves them out for
        // that reason.
        auto &nonAlpha = Filtre(kCritereRANonAlpha);
        nonAlpha.etiquette = nbk::ChaineN(u"AccepteNonAlpha");
        bool presente = false;
        uint64_t option = OptionRecherche(optionsRecherche, rdico::AccepteNonAlpha, &presente);
        if (presente) {
            // Proverbs are made of several words: asking for them accepts spaces.
            if (auto const *categ = commun->filtres.DonneValeur(2))
                for (auto const &[op, val] : categ->libellays)
                    if (op.Minusculise() == u"est" && val.Minusculise() == u"proverbe")
                        option = 1;
            nonAlpha.valeurCourante = nbk::ChaineN(option == 1 ? u"vrai" : u"faux");
        } else {
            // Without an explicit choice, words with other characters than letters are refused for
            // anagrams and for searches with filter 6 or 7, unless the request also names a
            // grammatical category.
            bool const faux = (typeRecherche == CritereRechercheAvancee::kRechercheAnagramme || AFiltre(6) ||
                               AFiltre(7)) &&
                              !ContientCritere(u"CategorieGrammaticale");
            nonAlpha.valeurCourante = nbk::ChaineN(faux ? u"faux" : u"vrai");
        }
        auto &canonique = Filtre(kCritereRAFormesCanoniques);
        canonique.etiquette = nbk::ChaineN(u"SlmtFormeCanonique");
        uint64_t const slmt = OptionRecherche(optionsRecherche, rdico::SlmtFormeCanonique, &presente);
        // A missing option means "vrai", as does 1; a given option with another value means
        // "faux". The call above has rewritten presente for this key, so it no longer speaks of
        // the previous option.
        canonique.valeurCourante = nbk::ChaineN(!presente || slmt == 1 ? u"vrai" : u"faux");
    }
    // 12
    nbTotalAffiche = static_cast<int32_t>(formes.Taille());
    InitialiseVerifMotsASupprimer();
    InitialiseValiditayCritere();
    // 13
    uint32_t const quota = (tirage_ ? tirage_() : TirageBibliotheque()) % 20 + 1;
    // 14
    uint32_t traitees = 0;
    // The mask of the filters known now, given to each word as it is collected. It is compared
    // after sorting with a fresh mask to find filters registered in between.
    uint32_t const tousFiltres = MasqueTousFiltres();
    VoieVersSource voieSource;
    // Room for every word at once rather than by doubling.
    if (motsResultats.EstVide())
        motsResultats.Vide(formes.Taille());
    // Goes from the last form to the first; testing before decreasing keeps the unsigned index
    // right, even for an empty list. The caller's list keeps its size, but its entries are null
    // once passed.
    for (uint64_t i = formes.Taille(); i-- > 0;) {
        if (delegueInterruption != nullptr) {
            if (delegueInterruption->EstInterrompuParLUtilisateur()) {
                // A stop by the user waits until the drawn quota, from 1 to 20, is reached. With a
                // quota of 7 and a stop pending from the start, 7 forms are treated and the loop
                // ends at the eighth turn.
                if (traitees >= quota) {
                    interrompuParUtilisateur = true;
                    break;
                }
            } else if (delegueInterruption->DoitInterrompre()) {
                // Leaves without sorting or building lines, unlike the user's stop above, which
                // goes on to the steps after the loop.
                interrompuBrusquement = true;
                return;
            }
        }
        std::shared_ptr<rdico::InfoFormeDico> forme = std::move(formes[i]);
        formes[i].reset();
        // Counts forms, including those that give no word, so the quota is reached even if none of
        // them is usable.
        ++traitees;
        auto const *source = voieSource.Source(forme.get());
        MotRAPtr mot = source == nullptr ? nullptr : source->CreeMotRechercheAvancee();
        if (!mot)
            continue;
        // Used when neither the first form nor the mask gave a language other than the zero value.
        // The first word made, which comes from the end of the list, then decides.
        if (langue == eLangue{})
            langue = mot->Langue();
        RemplisMot(forme.get(), *mot);
        // Filling and marking come before AjouteMot, which receives the word and the form by move;
        // neither may be used after that call.
        MarqueValideTousFiltres(*mot, tousFiltres);
        AjouteMot(std::move(forme), std::move(mot));
    }
    // 15
    UniChaine const *tri = OptionAffichage(optionsAffichage, kOptionAffichageRATriAppliquay);
    triAppliquay = tri == nullptr ? UniChaine() : *tri;
    UniChaine const *ordre = OptionAffichage(optionsAffichage, kOptionAffichageRAOrdreTri);
    ordreTri = ordre == nullptr ? UniChaine() : *ordre;
    // 16
    if ((pertinenceMin == pertinenceMax &&
         (triAppliquay.EstVide() || triAppliquay == kOptionAffichageRATriAppliquayPertinence)) ||
        noCritereEntete == kCritereRARimes) {
        // Sorting by relevance says nothing when all words have the same one, for example 80 for
        // both bounds, so that sort is withdrawn and ascending alphabetical order applies. Another
        // sort chosen by the page is respected, except under the rhyme header, which imposes this
        // order.
        trisDisponibles.EnleveElement(kOptionAffichageRATriAppliquayPertinence);
        triAppliquay = TriAlphabetique();
        ordreTri = kOptionAffichageRAOrdreTriCroissant;
    }
    if (triAppliquay.EstVide() && AFiltre(kCritereRAAnagramme))
        triAppliquay = kOptionAffichageRATriAppliquayPertinence;
    // When the shortest and the longest word have the same number of letters, a sort on that
    // number would change nothing.
    if (nbLettresMin == nbLettresMax)
        trisDisponibles.EnleveElement(TriParNombreDeLettres());
    // 17
    if (!VerifieInterruption())
        return;
    // 18
    InitialiseValeurFiltreDefaut();
    // Comes after the default values, so a value written here prevails over a default.
    if (optionsAffichage != nullptr)
        RemplisValeurDynamiqueCriteres(*optionsAffichage);
    TrierMotsResultats();
    // Done a second time because the steps since the collection may have registered new filters.
    InitialiseValiditayCritere();
    // 19. Every word passes every filter until validated. The words got those
    // bits as they were collected; only filters registered since need marking.
    // The validation below rebuilds the list of all words, so it is only built
    // here for a run abandoned before that.
    tousLesMots.Vide();
    // If the first mask was 7 and this one is 15, the difference is 8 and every word is marked
    // again. With no new bit, the walk over the words is saved.
    uint32_t const tousFiltresApresTri = MasqueTousFiltres();
    if ((tousFiltresApresTri & ~tousFiltres) != 0)
        for (auto const &mot : motsResultats)
            MarqueValideTousFiltres(*mot, tousFiltresApresTri);
    // Makes one line per word, with an empty group. Called just for the early exit below, since
    // otherwise the validation builds this list.
    auto toutesLesLignes = [this] {
        for (auto const &mot : motsResultats)
            tousLesMots.Ajoute(Ligne(mot, nbk::ListeT<MotRAPtr>()));
    };
    // 20
    nbk::TableTriee<unsigned int, nbk::ChaineN> memorisees;
    // The chosen values are set aside so that the first pass runs with the option boxes alone and
    // gives the total. Then they come back for a second pass. With 120 lines without the filters
    // and 15 with them, 15 are shown and the total stays 120.
    for (auto &[n, filtre] : commun->filtres)
        if (n != kCritereRANonAlpha && n != kCritereRAFormesCanoniques && !filtre.valeurCourante.EstVide()) {
            memorisees.Insere(n, filtre.valeurCourante);
            filtre.valeurCourante.Vide();
        }
    // 21-22
    if (!VerifieInterruption()) {
        toutesLesLignes();
        return;
    }
    Rafraichis(true);
    if (interrompuBrusquement)
        return;
    // 23
    for (auto const &[n, valeur] : memorisees)
        Filtre(n).valeurCourante = valeur;
    // With nothing set aside, the first pass is already the final result.
    if (!memorisees.EstVide()) {
        if (!VerifieInterruption())
            return;
        Rafraichis(false);
    }
    // 24-25
    if (!VerifieInterruption())
        return;
    // Last, because it needs the lines left once all chosen values are in force.
    RelacheFiltresSansMot();
}

// Prepares a page without any word: the criteria are still read, so their filters and sentences
// exist, but nothing is collected, sorted or validated.
void ResultatsRechercheAvanceePriveeGenerique::InitResultatsVides(CtrlRechercheAvancee *ctrl_,
                                                                  std::shared_ptr<CritereRechercheAvancee> requete_,
                                                                  TableOptionsAffichage const *optionsAffichage_)
{
    optionsAffichage = optionsAffichage_;
    rovavo = nullptr;
    for (UniChaine const *tri : {&kOptionAffichageRATriAppliquayPertinence, &TriAlphabetique(),
                                 &kOptionAffichageRATriAppliquayCategorie})
        trisDisponibles.Ajoute(*tri);
    UniChaine const *apercu = OptionAffichage(optionsAffichage, kOptionAffichageRAMasquerApercu);
    masquerApercu = apercu != nullptr && *apercu == u"1";
    tailleTexte = TailleTexte(optionsAffichage);
    requete = std::move(requete_);
    ctrl = ctrl_;
    noCritereUnique = 0;
    pageCourante = 0;
    langue = eLangue{};
    // Must come before ObtiensLesCriteres, which then leaves out the rhyme filters.
    estVide = true;
    ObtiensLesCriteres();
    nbMotsParPage = 1;
    nbMaxMots = 1;
    nbTotalResultat = 0;
    noCritereEntete = 0;
    interrompuParUtilisateur = false;
    aMotsSansNonAlpha = aMotsAvecNonAlpha = aFormesCanoniques = aFormesFlechies = false;
    // Emptied after the criteria are read, because reading them can add the sorts by number of
    // letters and by frequency.
    trisDisponibles.Vide();
    UniChaine const *tri = OptionAffichage(optionsAffichage, kOptionAffichageRATriAppliquay);
    triAppliquay = tri != nullptr && !tri->EstVide() ? *tri : kOptionAffichageRATriAppliquayPertinence;
    // Only the category and alphabetical sorts are accepted here; another one, such as frequency,
    // falls back to relevance.
    if (triAppliquay != kOptionAffichageRATriAppliquayCategorie && triAppliquay != TriAlphabetique())
        triAppliquay = kOptionAffichageRATriAppliquayPertinence;
}

// Gives a filter its value and refreshes the lines. The total is computed again just for the
// option boxes, since they decide which words count at all; an ordinary value narrows the lines
// and leaves the total alone.
void ResultatsRechercheAvanceePriveeGenerique::AjouteFiltreDynamique(unsigned int n, nbk::ChaineN const &valeur)
{
    AjouteTriDynamique(n);
    Filtre(n).valeurCourante = valeur;
    // A rhyme chosen under the previous variant is dropped before the lines are refreshed with the
    // new one.
    if (n == kCritereRAVariantesRimes)
        EnleveFiltreDynamique(kCritereRARimes);
    if (n == kCritereRANonAlpha || n == kCritereRAFormesCanoniques) {
        // The total counts the lines with the option boxes alone.
        nbk::TableTriee<unsigned int, nbk::ChaineN> memorisees;
        for (auto &[k, filtre] : commun->filtres)
            if (k != kCritereRANonAlpha && k != kCritereRAFormesCanoniques && !filtre.valeurCourante.EstVide()) {
                memorisees.Insere(k, filtre.valeurCourante);
                filtre.valeurCourante.Vide();
            }
        // Runs with the other values set aside. They are restored afterwards even if this pass was
        // interrupted, and the refresh at the end applies them again.
        Rafraichis(true);
        for (auto const &[k, v] : memorisees)
            Filtre(k).valeurCourante = v;
    }
    Rafraichis(false);
}

void ResultatsRechercheAvanceePriveeGenerique::EnleveFiltreDynamique(unsigned int n)
{
    auto &filtre = Filtre(n);
    // An option box holds "vrai" or "faux" and cannot be emptied this way, only switched through
    // AjouteFiltreDynamique. An empty filter needs no refresh.
    if (filtre.valeurCourante.EstVide() || filtre.valeurCourante == u"vrai" || filtre.valeurCourante == u"faux")
        return;
    EnleveTriDynamique(n, false);
    Filtre(n).valeurCourante.Vide();
    Rafraichis(false);
}

// ---- Public entry points ----

void ResultatsRechercheAvancee::Init(CtrlRechercheAvancee *ctrl, std::shared_ptr<CritereRechercheAvancee> requete,
                                     ListeFormes &formes, TableOptionsRecherche const *optionsRecherche,
                                     TableOptionsAffichage const *optionsAffichage,
                                     rdico::DelegueInterruptionRecherche *delegueRun, InterfaceRovavo *rovavo)
{
    // The previous result set is destroyed first, so pointers or references into it are no longer
    // valid after this call. Deleting null is harmless on a first run.
    delete privee;
    privee = new ResultatsRechercheAvanceePriveeGenerique(optionsRecherche, optionsAffichage);
    // The generator must be in place before Init, which draws the interruption quota from it;
    // without one, the library's own generator is used.
    privee->MetsTirage(tirage_);
    privee->Init(ctrl, std::move(requete), formes, optionsAffichage, delegueRun, rovavo);
}

void ResultatsRechercheAvancee::InitResultatsVides(CtrlRechercheAvancee *ctrl,
                                                   std::shared_ptr<CritereRechercheAvancee> requete,
                                                   TableOptionsRecherche const *optionsRecherche,
                                                   TableOptionsAffichage const *optionsAffichage)
{
    delete privee;
    privee = new ResultatsRechercheAvanceePriveeGenerique(optionsRecherche, optionsAffichage);
    privee->InitResultatsVides(ctrl, std::move(requete), optionsAffichage);
    // Set after the call, because InitResultatsVides puts the language back to its zero value and
    // has no form to take it from.
    privee->langue = LanguePourMasque(OptionRecherche(optionsRecherche, rdico::BitsLanguesActives));
}
