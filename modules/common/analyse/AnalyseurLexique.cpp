#include "modules/common/analyse/AnalyseurLexique.h"

#include "modules/common/lexical/VariantesLexique.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/lexical/InfoMotImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/types/MotAnalyse.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "modules/common/analyse/AccesMotsVus.h"
#include "modules/common/analyse/ChoixMemorises.h"
#include "modules/common/analyse/Dialogues.h"
#include "modules/common/analyse/ErrMotInconnu.h"
#include "modules/common/analyse/MotsSegment.h"
#include "modules/common/analyse/ProposeurMots.h"
#include "modules/common/lexical/InfoMotDicoPerso.h"
#include "modules/common/lexical/InfoMotGuillemet.h"
#include "modules/common/lexical/InfoMotLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexical/SonsMotsModule.h"
#include "modules/common/module/PrismesModule.h"
#include "modules/common/lexique/SequencesCategories.h"
#include "modules/common/recherche/RechercheDicoLexique.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/ReglesLangue.h"
#include "modules/common/regles/ReglesSegment.h"

namespace analyseur {

namespace {

// The look-up of the words of a text: every form equal to it whatever its case
// and accents (the checker decides on capitals), apostrophes and hyphens
// included, no multi-word expression.
rdico::GestionnaireRechercheDico::TableOptions const &OptionsVerification()
{
    static rdico::GestionnaireRechercheDico::TableOptions const options = [] {
        rdico::GestionnaireRechercheDico::TableOptions o;
        o.Insere(rdico::MalgrayCasse, 1);
        o.Insere(rdico::MalgrayAccent, 1);
        o.Insere(rdico::AccepteNonAlpha, 1);
        o.Insere(rdico::NePasInclureLocutions, 1);
        return o;
    }();
    return options;
}

using TableOptions = rdico::GestionnaireRechercheDico::TableOptions;

CtrlCorr *ControleurDeLaPhrase(Segment const &segment)
{
    PhraseImpl const *phrase = segment.DonnePhrase();
    ControleurPhrase const *cp = phrase != nullptr ? phrase->DonneCtrlCorr() : nullptr;
    return cp != nullptr ? cp->DonneCtrl() : nullptr;
}

// Letters only, without joiner: a word the spelling check looks up as it stands
// (no digit, nothing to normalise, nothing to cut apart).
bool LettresSansJonction(std::u16string_view mot)
{
    if (mot.empty())
        return false;
    for (char16_t const c : mot)
        if (!UniCaractere::EstLettre(c) || EstApostrophe(c) || EstTrait(c))
            return false;
    return true;
}

// The first form of dico's search of texte with those options that garde
// accepts, or null; kept in formes (forgotten when the dictionary changes, or
// when max are kept).
template <typename Garde>
VerificateurMots::Forme PremiereForme(std::unordered_map<std::u16string, VerificateurMots::Forme> &formes,
                                      rdico::InterfaceRechercheDico const *&dicoGarde,
                                      rdico::InterfaceRechercheDico &dico, std::u16string const &texte,
                                      TableOptions const &options, std::size_t max, Garde garde)
{
    if (&dico != dicoGarde) {
        formes.clear();
        dicoGarde = &dico;
    }
    auto const vue = formes.find(texte);
    if (vue != formes.end())
        return vue->second;
    rdico::ListeInfoFormes trouvees;
    dico.DonneMots(nbk::ChaineN(std::u16string_view(texte)), options, trouvees, nullptr);
    VerificateurMots::Forme forme;
    for (auto const &f : trouvees)
        if (f && garde(*f)) {
            forme = f;
            break;
        }
    if (formes.size() >= max)
        formes.clear();
    formes.emplace(texte, forme);
    return forme;
}

// The token lies in one of the segment's daughters, which mark their own tokens.
bool DansUneFille(Segment const &segment, int32_t j)
{
    if (Segment::Filles const *filles = segment.DonneFilles())
        for (Segment const *fille : *filles)
            if (fille->JetonDebut() <= j && j < fille->JetonFin())
                return true;
    return false;
}

// A list the analyser keeps from one segment to the next, taken for the time
// of one analysis and handed back emptied, its room kept unless a very long
// segment grew it: a segment's analysis then allocates none of its lists
// once the analyser has met one as long. An analysis started while another
// holds it (none does today) finds it empty and simply allocates.
template <class Vecteur>
class Emprunt {
public:
    explicit Emprunt(Vecteur &garde_) : garde(garde_), liste(std::move(garde_)) { garde_.clear(); }
    ~Emprunt()
    {
        if (liste.capacity() > kCapaciteGardee)
            return;
        liste.clear();
        garde = std::move(liste);
    }
    Emprunt(Emprunt const &) = delete;
    Emprunt &operator=(Emprunt const &) = delete;
    Vecteur &operator*() { return liste; }

private:
    static constexpr std::size_t kCapaciteGardee = 4096;
    Vecteur &garde;
    Vecteur liste;
};

} // namespace

// ---- The words of a result ----

void ResAnalyseLexique::DonneFiltresPourArbre(int jeton, int arbre, bool formeEcrite, IdPrisme prisme,
                                              std::vector<IdPrisme> &sortie,
                                              correcteur::analyse::InclureMotsIgnores inclure) const
{
    // The corrected form carries no error; a token or a tree out of the
    // result's has no unit.
    if (!formeEcrite || infosArbres == nullptr || arbre < 0 || arbre >= nbAnalyses || jeton < jetonDebut ||
        jeton >= jetonFin || !EstPremierJetonPourArbre(jeton, arbre))
        return;
    Affiche const *const unite = DonneAffiche(jeton, arbre);
    Liste const *const erreurs = unite != nullptr ? unite->Erreurs() : nullptr;
    if (erreurs == nullptr)
        return;
    Filtre const *const limite = prisme.EstValide() ? FiltrePourId(prisme) : nullptr;
    IterListe it(erreurs);
    void *item = nullptr;
    while (it.Suivant(&item)) {
        auto const *erreur = dynamic_cast<analyseur::ErrModule const *>(static_cast<ErrInfoImpl *>(item));
        if (erreur == nullptr || (erreur->EstTue() && inclure != correcteur::analyse::kInclureMotsIgnores))
            continue;
        IdPrisme const id = modules::PrismeErreur(erreur->DonneLangue(), erreur->DonneCode());
        if (!id.EstValide() || std::find(sortie.begin(), sortie.end(), id) != sortie.end())
            continue;
        if (prisme.EstValide()) {
            Filtre const *const f = FiltrePourId(id);
            if (limite == nullptr || f == nullptr || !f->DescendantDeOuEgal(limite))
                continue;
        }
        sortie.push_back(id);
    }
}

std::vector<ResAnalyseLexique::Mot> ResAnalyseLexique::Mots() const
{
    std::vector<Mot> mots;
    if (DonneNbAnalyses() == 0 || DonnePhrase() == nullptr)
        return mots;
    int const arbre = DonneNoArbreCourant();
    int const fin = std::min(DonneJetonFin(), DonnePhrase()->NbJetons());
    for (int jeton = DonneJetonDebut(); jeton < fin;) {
        if (!PosDansSegment(jeton)) {
            ++jeton;
            continue;
        }
        Mot mot;
        mot.premier = jeton;
        mot.dernier = jeton;
        TrouveEtendueJetons(jeton, mot.premier, mot.dernier);
        mot.dernier = std::max(mot.dernier, jeton);
        Affiche const *unite = DonneAffiche(jeton, arbre);
        if (unite != nullptr) {
            mot.info = static_cast<InfoMotImpl const *>(DonneInfoMot(jeton, 0, nullptr, nullptr));
            std::vector<ErrInfo *> erreurs;
            DonneLesErreurs(jeton, arbre, erreurs, 0x03, false, correcteur::analyse::kInclureMotsIgnores);
            mot.erreurs = !erreurs.empty();
            bool const inconnu = std::any_of(erreurs.begin(), erreurs.end(),
                                             [](ErrInfo const *e) { return e != nullptr && e->EstMotInconnu(); });
            if (mot.info != nullptr || inconnu)
                mots.push_back(mot);
        }
        jeton = mot.dernier + 1;
    }
    return mots;
}

bool ResAnalyseLexique::Bornes(Mot const &mot, int &debut, int &fin) const
{
    PhraseImpl const *phrase = DonnePhrase();
    int c = 0;
    int d = 0;
    phrase->DonnePosJetonsDansTexteTexteur(mot.premier, mot.dernier, c, d);
    if (c >= d)
        return false;
    debut = c + phrase->DonneDebutPhDsTexteur();
    fin = d + phrase->DonneDebutPhDsTexteur();
    return true;
}

InterfaceRovavo_MotResultat *ResAnalyseLexique::MotResultat(Mot const &mot) const
{
    CtrlCorr const *ctrl = DonneCtrlCorr();
    InterfaceRovavo *rovavo = ctrl != nullptr ? ctrl->DonneInterfaceRovavo() : nullptr;
    if (mot.info == nullptr || rovavo == nullptr)
        return nullptr;
    PhraseImpl const *phrase = DonnePhrase();
    int c = 0;
    int d = 0;
    phrase->DonnePosJetonsDansTexteTexteur(mot.premier, mot.dernier, c, d);
    UniChaine const texte(phrase->DonneTexteTexteur().Prete().substr(static_cast<std::size_t>(c),
                                                                     static_cast<std::size_t>(std::max(d - c, 0))));
    return mot.info->DonneMotResultat(rovavo, texte, DonneChoixGraphie(mot.premier) == -1, false, false, false);
}

InterfaceRovavo_MotResultat *ResAnalyseLexique::DonneLeMot(int &debut, int &fin)
{
    for (Mot const &mot : Mots()) {
        int c = 0;
        int d = 0;
        if (mot.info == nullptr || !Bornes(mot, c, d) || debut < c || debut >= d)
            continue;
        InterfaceRovavo_MotResultat *resultat = MotResultat(mot);
        if (resultat != nullptr) {
            debut = c;
            fin = d;
        }
        return resultat;
    }
    return nullptr;
}

void ResAnalyseLexique::DonneMots(std::list<InterfaceRovavo_MotResultat *> &mots)
{
    for (Mot const &mot : Mots())
        if (InterfaceRovavo_MotResultat *resultat = mot.info != nullptr ? MotResultat(mot) : nullptr)
            mots.push_back(resultat);
}

void ResAnalyseLexique::DonneMotsAnalyses(std::vector<MotAnalyse *> &mots)
{
    PhraseImpl const *phrase = DonnePhrase();
    for (Mot const &mot : Mots()) {
        int debut = 0;
        int fin = 0;
        if (!Bornes(mot, debut, fin))
            continue;
        // The blanks that follow the word in the word processor's text.
        std::u16string_view const texteur = phrase->DonneTexteTexteur().Prete();
        auto relatif = static_cast<std::size_t>(std::max(0, fin - phrase->DonneDebutPhDsTexteur()));
        while (relatif < texteur.size() && UniCaractere::EstBlanc(texteur[relatif]))
            ++relatif;
        int const finBlancs = static_cast<int>(relatif) + phrase->DonneDebutPhDsTexteur();
        UniChaine const graphie = T(phrase->DonneGraphieOrigDeA(mot.premier, mot.dernier, false, false));
        UniChaine lexie = graphie;
        int categorie = 0;
        int numero = 0;
        if (auto const *info = dynamic_cast<modules::InfoMotLexique const *>(mot.info)) {
            categorie = static_cast<int>(info->Categorie());
            numero = static_cast<int>(info->NoForme());
            if (lexique != nullptr) {
                std::vector<lexique::Lexique::Lecture> lectures;
                try {
                    lexique->LecturesDeForme(info->NoForme(), T(graphie), lectures);
                } catch (nbk::exceptions::Exception const &) {
                    // A number the lexicon does not hold: the word as written.
                    lectures.clear();
                }
                for (lexique::Lexique::Lecture const &l : lectures)
                    if (l.noLemme == info->NoLemme()) {
                        lexie = UniChaine(l.lemme);
                        break;
                    }
            }
        }
        bool const autreLangue = mot.info != nullptr && mot.info->DonneLangue() != DonneLangue();
        mots.push_back(new MotAnalyseImpl(debut, fin, finBlancs, graphie, lexie, categorie, numero, numero, false,
                                          mot.erreurs, false, false, autreLangue, false, false));
    }
}

struct AnalyseurLexique::MotDuPrincipal {
    // The form the word is known as; null when the main dictionary does not
    // decide it.
    VerificateurMots::Forme forme;
    // How InfoMot makes its word information (lue: the form as the lexicon's
    // reading, with its spelling variant).
    eSorteInfo info = eSorteInfo::Aucune;
    recherche::FormeDicoLexique const *lue = nullptr;
    modules::VarianteLexique const *variante = nullptr;
    // For a word read so: its word information as InfoMot makes it, made
    // once; each unit of the word gets a copy, which the reading choice and
    // the dialogue marks then change, never this one.
    std::optional<modules::InfoMotLexique> modele;
    // The tags of the lexicon's readings of the word's text, once read, and
    // for a word of several tags the first reading of each, which the choice
    // of a reading gives the word.
    lexique::MasqueEtiquettes masque = 0;
    bool masqueLu = false;
    struct PremiereLecture {
        lexique::Etiquette etiquette;
        // Its prisms with it: the reading is set on every unit of the word.
        modules::InfoMotLexique::LecturePrismes lecture;
    };
    std::vector<PremiereLecture> premieres;
    // The word is written in small letters.
    bool minuscules = false;
    // What the check finds of the word followed by a full stop ("etc.", else
    // the word's own form), once worked out with the main dictionary alone in
    // the look-up, which then decides it for good.
    VerificateurMots::Forme avantPoint;
    bool avantPointLu = false;
};

struct AnalyseurLexique::TamponsSegment {
    std::vector<MotSegment> mots;
    std::vector<bool> inconnus;
    std::vector<modules::InfoMotLexique *> infos;
    std::vector<MotDuPrincipal *> gardes;
    std::vector<lexique::MasqueEtiquettes> masques;
    std::vector<uint64_t> empreintes;
};

struct AnalyseurLexique::MotsDuPrincipal {
    std::unordered_map<std::u16string, MotDuPrincipal> mots;
    // Most words of a text are met again: they are found here first.
    AccesMotsVus<MotDuPrincipal> acces;
    rdico::InterfaceRechercheDico const *dico = nullptr;
    // The only way the words go: the table in front never points at a word
    // the map has dropped.
    void Vide()
    {
        mots.clear();
        acces.Vide();
    }
    void Oublie()
    {
        Vide();
        dico = nullptr;
    }
};

// The options of the searches the analyser makes in one dictionary at a time,
// restricted to its language as the manager's own search restricts them.
struct AnalyseurLexique::OptionsLangue {
    explicit OptionsLangue(eLangue langue)
    {
        uint64_t const masque = uint64_t{1} << static_cast<uint32_t>(langue);
        verification = OptionsVerification();
        verification[rdico::BitsLanguesActives] = masque;
        // The form as written: no comparison option.
        exacte.Insere(rdico::NePasInclureLocutions, 1);
        exacte.Insere(rdico::BitsLanguesActives, masque);
    }
    TableOptions verification;
    TableOptions exacte;
};

AnalyseurLexique::AnalyseurLexique(eLangue langue_, ContextePerso const &contexte_, lexique::Lexique const *lexique_)
    : langue(langue_), contexte(&contexte_), lexique(lexique_),
      verificateur(langue_, [this](std::u16string const &texte) { return ChercheVerification(texte); }),
      optionsLangue(std::make_unique<OptionsLangue const>(langue_)),
      motsDuPrincipal(std::make_unique<MotsDuPrincipal>()),
      reglagesTypo(std::make_unique<regles::ReglagesTypoGardes>()), tampons(std::make_unique<TamponsSegment>()),
      choix(std::make_unique<ChoixMemorises>()),
      lectures(lexique_ != nullptr ? std::make_unique<lexique::LecturesMemorisees>(*lexique_, nbk::ChaineN::kMalgrayCasse)
                                   : nullptr)
{
}

AnalyseurLexique::~AnalyseurLexique() = default;

void AnalyseurLexique::MetsSequences(lexique::SequencesCategories const *s)
{
    sequences = s;
    choix->Vide();
}

void AnalyseurLexique::MetsVariantes(modules::VariantesLexique const *v)
{
    // The kept words carry the variants of the registry they were read with.
    if (v != variantes)
        motsDuPrincipal->Oublie();
    variantes = v;
}

void AnalyseurLexique::MetsContextePerso(ContextePerso const &c)
{
    // The engine hands its context again before each segment: the forms of the
    // main dictionary stay as long as the context does.
    if (&c != contexte) {
        formesExactes.Oublie();
        formesAdmises.Oublie();
        motsDuPrincipal->Oublie();
        verdictsDuPrincipal.Oublie();
    }
    contexte = &c;
    if (sons)
        sons->MetsContextePerso(c);
    Raz();
}

void AnalyseurLexique::MetsPhonetique(modules::PrononciationsLexique const *prononciations,
                                      std::shared_ptr<rdicophon::GenerateurPhonetique> generateur)
{
    sons.reset();
    if (lexique != nullptr && (prononciations != nullptr || generateur))
        sons = std::make_unique<modules::SonsMotsModule>(*contexte, *lexique, prononciations, std::move(generateur));
}

void AnalyseurLexique::Raz()
{
    verdicts.clear();
    propositions.clear();
}

std::vector<VerificateurMots::Forme> AnalyseurLexique::Cherche(std::u16string const &texte) const
{
    rdico::ListeInfoFormes trouvees;
    // The options restricted to the language already: the manager searches
    // them as they are.
    contexte->DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(std::u16string_view(texte)),
                                                       optionsLangue->verification, trouvees, langue);
    return std::vector<VerificateurMots::Forme>(trouvees.begin(), trouvees.end());
}

std::vector<VerificateurMots::Forme> AnalyseurLexique::ChercheVerification(std::u16string const &texte)
{
    // A word with capitals may be written as forms other than its own spelling,
    // and the check takes the first of them in the full search's order.
    if (DonneCasse(texte) != eCasse::Minuscules)
        return Cherche(texte);
    // A word in small letters may only be written as a form spelled exactly
    // like it: the first dictionary, in the full search's order, that holds
    // one decides, and the forms before it are those the full search lists.
    std::vector<VerificateurMots::Forme> formes;
    rdico::GestionnaireRechercheDico const &gestionnaire = contexte->DonneGestionnaireRechercheDico();
    for (auto it = gestionnaire.IterRechercheDicos(uint32_t{1} << static_cast<uint32_t>(langue),
                                                   rdico::GestionnaireRechercheDico::eTousLesDicos);
         it.Prochain();) {
        rdico::InterfaceRechercheDico *dico = it.Objet();
        if (dynamic_cast<recherche::RechercheDicoLexique *>(dico) != nullptr) {
            if (VerificateurMots::Forme forme = FormeExacte(*dico, texte)) {
                formes.push_back(std::move(forme));
                return formes;
            }
            continue;
        }
        rdico::ListeInfoFormes trouvees;
        dico->DonneMots(nbk::ChaineN(std::u16string_view(texte)), optionsLangue->verification, trouvees, nullptr);
        bool exacte = false;
        for (auto &forme : trouvees) {
            exacte = exacte || (forme && forme->DonneChaine().Prete() == std::u16string_view(texte));
            formes.push_back(std::move(forme));
        }
        if (exacte)
            return formes;
    }
    return formes;
}

VerificateurMots::Forme AnalyseurLexique::FormeExacte(rdico::InterfaceRechercheDico &dico, std::u16string const &texte)
{
    return PremiereForme(formesExactes.vus, formesExactes.dico, dico, texte, optionsLangue->exacte,
                         kFormesExactesMax, [&texte](rdico::InfoFormeDico const &f) {
                             return f.DonneChaine().Prete() == std::u16string_view(texte);
                         });
}

VerificateurMots::Forme AnalyseurLexique::FormeAdmise(rdico::InterfaceRechercheDico &dico, std::u16string const &texte)
{
    // The search the full check makes (Cherche), in this dictionary alone, and
    // the first form it keeps (VerificateurMots::Trouve).
    bool const accentsFacultatifs = langue == eLangue::Francais;
    return PremiereForme(formesAdmises.vus, formesAdmises.dico, dico, texte, optionsLangue->verification,
                         kFormesExactesMax, [&texte, accentsFacultatifs](rdico::InfoFormeDico const &f) {
                             return !SeulementAvantJe(f) &&
                                    GraphieAdmise(f.DonneChaine().Prete(), texte, accentsFacultatifs);
                         });
}

namespace {

// The language's name of the lexicon's dictionary, made once.
nbk::ChaineN const &IdentDicoLexique(eLangue langue)
{
    static nbk::ChaineN const kIdentsDico[] = {modules::InfoMotLexique::IdentDico(eLangue::Francais),
                                               modules::InfoMotLexique::IdentDico(eLangue::Anglais)};
    return kIdentsDico[langue == eLangue::Francais ? 0 : 1];
}

// The record of a word found in a personal dictionary.
InfoMotImpl *InfoMotPerso(Tas *tas, eLangue langue, rdico::InfoFormeDico const &forme)
{
    return new (tas) modules::InfoMotDicoPerso(langue, forme.IdentDico(), forme.DonneNoMot());
}

} // namespace

AnalyseurLexique::eSorteInfo AnalyseurLexique::SorteInfoMot(VerificateurMots::Forme const &forme,
                                                             recherche::FormeDicoLexique const *&lue) const
{
    lue = nullptr;
    if (lexique == nullptr || !forme || !(forme->IdentDico() == IdentDicoLexique(langue)))
        return eSorteInfo::Aucune;
    // The form the check found is the first reading of its text: the one read
    // again by InfoMot, whose category it has. The search read it already.
    if (auto const *f = dynamic_cast<recherche::FormeDicoLexique const *>(forme.get());
        f != nullptr && f->LexiqueDeLecture() == lexique && f->CategFormeSpeciale() == 0) {
        lue = f;
        return eSorteInfo::Lue;
    }
    return eSorteInfo::Relue;
}

modules::VarianteLexique const *AnalyseurLexique::VarianteDe(recherche::FormeDicoLexique const &lue) const
{
    return variantes->Pour(std::u16string(lue.Lemme().Prete()), lue.Categorie());
}

InfoMotImpl *AnalyseurLexique::InfoMot(Tas *tas, MotDuPrincipal const &mot) const
{
    switch (mot.info) {
    case eSorteInfo::Aucune:
        return nullptr;
    case eSorteInfo::Lue:
        return new (tas) modules::InfoMotLexique(*mot.modele);
    case eSorteInfo::Relue:
        break;
    }
    return InfoMot(tas, mot.forme);
}

InfoMotImpl *AnalyseurLexique::InfoMot(Tas *tas, VerificateurMots::Forme const &forme) const
{
    recherche::FormeDicoLexique const *lue = nullptr;
    eSorteInfo const sorte = SorteInfoMot(forme, lue);
    if (sorte == eSorteInfo::Aucune)
        return nullptr;
    if (sorte == eSorteInfo::Lue) {
        auto *mot = new (tas) modules::InfoMotLexique(langue, *lue);
        if (variantes != nullptr)
            mot->MetsVariante(VarianteDe(*lue));
        return mot;
    }
    std::vector<lexique::Lexique::Lecture> lectures;
    try {
        lexique->LecturesDeForme(forme->NoForme(), forme->DonneChaine(), lectures);
    } catch (nbk::exceptions::Exception const &) {
        // A number the lexicon does not hold: the word stays known, without
        // its information.
        return nullptr;
    }
    if (lectures.empty())
        return nullptr;
    // The reading of the form's category when the search names one.
    auto lecture = std::find_if(lectures.begin(), lectures.end(), [&forme](lexique::Lexique::Lecture const &l) {
        return static_cast<unsigned int>(l.categorie) == forme->DonneNoCateg();
    });
    if (lecture == lectures.end())
        lecture = lectures.begin();
    auto *mot = new (tas) modules::InfoMotLexique(langue, *lecture);
    if (variantes != nullptr)
        mot->MetsVariante(variantes->Pour(lecture->lemme, lecture->categorie));
    return mot;
}

ResAnalyseImpl *AnalyseurLexique::Analyse(Segment &segment, CtrlCorrImpl &controleur)
{
    return Analyse(segment, static_cast<CtrlCorr *>(&controleur));
}

VerificateurMots::Verdict AnalyseurLexique::Verdict(MotSegment const &mot, MotDuPrincipal *&garde)
{
    garde = nullptr;
    // A word in small letters before a full stop, with the main dictionary
    // alone in the look-up: the check of "word." searches that dictionary
    // alone, which never changes, and what it found is kept with the word.
    if (mot.pointFinal && principalSeul) {
        if (MotDuPrincipal *vu = DuPrincipal(mot.texte); vu != nullptr && vu->minuscules) {
            if (!vu->avantPointLu) {
                VerificateurMots::Forme forme = verificateur.Trouve(mot.texte + u'.');
                vu->avantPoint = forme ? std::move(forme) : vu->forme;
                vu->avantPointLu = true;
            }
            VerificateurMots::Verdict v;
            v.connu = true;
            v.forme = vu->avantPoint;
            if (v.forme == vu->forme)
                garde = vu;
            return v;
        }
    }
    // A word never ends with a joiner (they are cut off): the one that touched
    // it marks its key.
    std::u16string cle = mot.texte;
    if (mot.pointFinal)
        cle += u'.';
    else if (mot.apostropheFinale)
        cle += u'\'';
    // With the main dictionary alone in the look-up, every search of the check
    // is a search of that dictionary, which never changes: the verdict is the
    // word's own and is kept beyond the segment.
    std::unordered_map<std::u16string, VerificateurMots::Verdict> &vus =
        principalSeul ? verdictsDuPrincipal.vus : verdicts;
    auto const vu = vus.find(cle);
    if (vu != vus.end())
        return vu->second;
    VerificateurMots::Verdict v;
    // "etc.", "M.", "e.g.": an abbreviation owns the full stop that follows it.
    if (mot.pointFinal) {
        // The check reads a text no dictionary holds whole as the parts
        // around its dot: a word the main dictionary decides, then the word.
        if (MotDuPrincipal *vu = DuPrincipal(mot.texte)) {
            v.connu = true;
            v.forme = verificateur.Trouve(cle);
            if (!v.forme) {
                v.forme = vu->forme;
                garde = vu;
            }
        } else {
            v = verificateur.Verifie(cle);
        }
    }
    // "jusqu' à": an elided word cut from its next one is a matter of spacing.
    if (!v.connu && mot.apostropheFinale && langue == eLangue::Francais && VerificateurMots::EstElision(mot.texte))
        v.connu = true;
    if (!v.connu)
        v = verificateur.Verifie(mot.texte);
    vus.emplace(std::move(cle), v);
    return v;
}

AnalyseurLexique::MotDuPrincipal *AnalyseurLexique::DuPrincipal(std::u16string const &texte)
{
    return DuPrincipal(texte, AccesMotsVus<MotDuPrincipal>::Empreinte(texte));
}

AnalyseurLexique::MotDuPrincipal *AnalyseurLexique::DuPrincipal(std::u16string const &texte, uint64_t empreinte)
{
    // What the full check finds first (VerificateurMots::Verifie, then Trouve):
    // the first form of ChercheVerification's list the word may be written as.
    // With the main dictionary searched first, that list starts with its forms:
    // when one of them is admitted, the other dictionaries do not matter.
    if (principalEnTete == nullptr)
        return nullptr;
    MotsDuPrincipal &gardes = *motsDuPrincipal;
    if (gardes.dico != principalEnTete) {
        gardes.Vide();
        gardes.dico = principalEnTete;
    }
    if (MotDuPrincipal *vu = gardes.acces.Trouve(texte, empreinte))
        return vu->forme ? vu : nullptr;
    return DuPrincipalHorsTable(texte, empreinte);
}

bool AnalyseurLexique::GardeEnTete(std::u16string const &mot) const
{
    return motsDuPrincipal->acces.Trouve(mot, AccesMotsVus<MotDuPrincipal>::Empreinte(mot)) != nullptr;
}

inline void AnalyseurLexique::AnnonceDuPrincipal(std::vector<MotSegment> const &mots,
                                                 std::vector<uint64_t> &empreintes) const
{
    // The words DuPrincipal is asked for below, in the same order. Each kept
    // word costs two reads that wait on memory, its slot and then its node;
    // asked for here, in two rounds over the segment, those of all its words
    // come at once.
    empreintes.resize(mots.size());
    AccesMotsVus<MotDuPrincipal> const &acces = motsDuPrincipal->acces;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        empreintes[i] = AccesMotsVus<MotDuPrincipal>::Empreinte(mots[i].texte);
        acces.Annonce(empreintes[i]);
    }
    // The table is emptied at the first look-up when its dictionary changed:
    // nothing there to ask for.
    if (motsDuPrincipal->dico != principalEnTete)
        return;
    for (std::size_t i = 0; i < mots.size(); ++i)
        if (!mots[i].pointFinal && !mots[i].apostropheFinale)
            acces.AnnonceCle(empreintes[i]);
}

AnalyseurLexique::MotDuPrincipal *AnalyseurLexique::DuPrincipalHorsTable(std::u16string const &texte,
                                                                          uint64_t empreinte)
{
    MotsDuPrincipal &gardes = *motsDuPrincipal;
    if (auto const vu = gardes.mots.find(texte); vu != gardes.mots.end()) {
        gardes.acces.Note(vu->first, empreinte, &vu->second);
        return vu->second.forme ? &vu->second : nullptr;
    }
    // Worked out before the entry is made: a look-up that throws leaves none.
    MotDuPrincipal nouveau;
    if (LettresSansJonction(texte)) {
        VerificateurMots::Forme forme = DonneCasse(texte) == eCasse::Minuscules
                                            ? FormeExacte(*principalEnTete, texte)
                                            : FormeAdmise(*principalEnTete, texte);
        if (forme && !SeulementAvantJe(*forme)) {
            nouveau.info = SorteInfoMot(forme, nouveau.lue);
            if (nouveau.info == eSorteInfo::Lue) {
                if (variantes != nullptr)
                    nouveau.variante = VarianteDe(*nouveau.lue);
                nouveau.modele.emplace(langue, *nouveau.lue);
                if (variantes != nullptr)
                    nouveau.modele->MetsVariante(nouveau.variante);
            }
            nouveau.forme = std::move(forme);
            nouveau.minuscules = DonneCasse(texte) == eCasse::Minuscules;
        }
    }
    auto const place = gardes.mots.emplace(texte, std::move(nouveau)).first;
    gardes.acces.Note(place->first, empreinte, &place->second);
    MotDuPrincipal &garde = place->second;
    return garde.forme ? &garde : nullptr;
}

std::vector<std::u16string> AnalyseurLexique::Propositions(MotSegment const &mot,
                                                            VerificateurMots::Verdict const &verdict,
                                                            ProposeurMots const *proposeur)
{
    std::vector<std::u16string> propositions;
    if (proposeur == nullptr)
        return propositions;
    // Only the unknown piece is replaced: "l'hommme" gives "l'homme".
    std::size_t const debut = std::min(verdict.debutInconnu, mot.texte.size());
    std::size_t const lg = std::min(verdict.lgInconnu, mot.texte.size() - debut);
    std::u16string_view const texte(mot.texte);
    for (std::u16string const &p : proposeur->Propose(texte.substr(debut, lg))) {
        std::u16string complet(texte.substr(0, debut));
        complet += p;
        complet += texte.substr(debut + lg);
        if (std::find(propositions.begin(), propositions.end(), complet) == propositions.end())
            propositions.push_back(std::move(complet));
    }
    return propositions;
}

ResAnalyseLexique *AnalyseurLexique::Analyse(Segment &segment, CtrlCorr *controleur)
{
    if (controleur == nullptr)
        controleur = ControleurDeLaPhrase(segment);
    auto *resultat = new ResAnalyseLexique(&segment, controleur);
    resultat->MetsLexique(lexique);
    PhraseImpl *phrase = segment.DonnePhrase();
    int32_t const debut = segment.JetonDebut();
    int32_t const fin = phrase != nullptr ? std::min(segment.JetonFin(), phrase->NbJetons()) : debut;
    if (fin <= debut)
        return resultat;

    resultat->InitTas();
    Tas *const tas = resultat->PreteTasTemp();
    auto *arbre = new (tas) GraPhrase(tas, debut, fin);

    // One shared hold of the context's dictionaries for the whole segment: the
    // look-ups of its words, which each hold them too, then take no lock of
    // their own (the workers would otherwise pass that lock's line between them
    // for every word).
    rdico::GestionnaireRechercheDico const &gestionnaire = contexte->DonneGestionnaireRechercheDico();
    auto const tenue = gestionnaire.IterRechercheDicos(0, 0);
    VueDicos const &vue = DicosDuSegment(gestionnaire);
    // Without the language's main dictionary every word would look unknown:
    // the segment gets its tree and no spelling verdict.
    rdico::InterfaceRechercheDico *dico = vue.parent;
    if (dico == nullptr) {
        if (phrase != nullptr) {
            PlaceGuillemets(segment, *phrase, *resultat, *arbre);
            MarqueDialogues(segment, *phrase, *resultat, *arbre);
        }
        resultat->AjouteAnalyse(arbre);
        return resultat;
    }
    ProposeurMots const proposeur(*contexte, *dico, langue);
    std::size_t nbProposes = 0;
    principalEnTete = vue.enTete;
    principalSeul = vue.seul;
    if (motsDuPrincipal->mots.size() >= kFormesExactesMax)
        motsDuPrincipal->Vide();
    if (principalSeul && (verdictsDuPrincipal.dico != principalEnTete ||
                          verdictsDuPrincipal.vus.size() >= kFormesExactesMax)) {
        verdictsDuPrincipal.vus.clear();
        verdictsDuPrincipal.dico = principalEnTete;
    }

    Emprunt<std::vector<MotSegment>> empruntMots(tampons->mots);
    DonneMotsSegment(segment, *empruntMots);
    std::vector<MotSegment> const &mots = *empruntMots;
    Emprunt<std::vector<uint64_t>> empruntEmpreintes(tampons->empreintes);
    std::vector<uint64_t> &empreintes = *empruntEmpreintes;
    AnnonceDuPrincipal(mots, empreintes);
    Emprunt<std::vector<bool>> empruntInconnus(tampons->inconnus);
    std::vector<bool> &inconnus = *empruntInconnus;
    inconnus.reserve(mots.size());
    Emprunt<std::vector<modules::InfoMotLexique *>> empruntInfos(tampons->infos);
    std::vector<modules::InfoMotLexique *> &infos = *empruntInfos;
    infos.assign(mots.size(), nullptr);
    Emprunt<std::vector<MotDuPrincipal *>> empruntGardes(tampons->gardes);
    std::vector<MotDuPrincipal *> &gardes = *empruntGardes;
    gardes.assign(mots.size(), nullptr);
    for (std::size_t i = 0; i < mots.size(); ++i) {
        MotSegment const &mot = mots[i];
        // The common case first, without the full check's round of the dictionaries.
        // A full stop or an apostrophe that touches the word may belong to it.
        gardes[i] = mot.pointFinal || mot.apostropheFinale ? nullptr : DuPrincipal(mot.texte, empreintes[i]);
        // A known word's unit; numbers and words found in no main dictionary
        // get none.
        auto const placeUnite = [&](InfoMotImpl *info) {
            auto *unite = new (tas) AfficheErr();
            unite->fonction = Affiche::kSansFonction;
            unite->mots = info;
            arbre->MetsAffiche(mot.jetonDebut, mot.jetonFin - 1, unite);
        };
        auto const placeConnu = [&](InfoMotImpl *info) {
            if (info == nullptr)
                return;
            infos[i] = static_cast<modules::InfoMotLexique *>(info);
            placeUnite(info);
        };
        if (gardes[i] != nullptr) {
            inconnus.push_back(false);
            placeConnu(InfoMot(tas, *gardes[i]));
            continue;
        }
        // A word before a full stop known as the main dictionary's form of the
        // word itself takes what is kept of it, as the other words do.
        VerificateurMots::Verdict const verdict = Verdict(mot, gardes[i]);
        bool const connu = gardes[i] != nullptr || verdict.connu;
        inconnus.push_back(!connu);
        if (connu) {
            // A word of the user's own dictionaries has no reading of the
            // lexicon: its unit says where it comes from, and the rules see
            // it as a known word without information, as before.
            if (gardes[i] == nullptr && verdict.forme && verdict.forme->EstFormeDicoPerso())
                placeUnite(InfoMotPerso(tas, langue, *verdict.forme));
            else
                placeConnu(gardes[i] != nullptr ? InfoMot(tas, *gardes[i]) : InfoMot(tas, verdict.forme));
            continue;
        }
        auto connues = propositions.find(mot.texte);
        if (connues == propositions.end()) {
            bool const avecPropositions = nbProposes < kMotsAvecPropositionsMax;
            nbProposes += avecPropositions ? 1 : 0;
            connues = propositions
                          .emplace(mot.texte, Propositions(mot, verdict, avecPropositions ? &proposeur : nullptr))
                          .first;
        }
        std::vector<nbk::ChaineN> suggestions;
        for (std::u16string const &p : connues->second)
            suggestions.emplace_back(std::u16string_view(p));

        auto *unite = new (tas) AfficheErr();
        unite->fonction = Affiche::kSansFonction;
        auto *erreurs = new (tas) Liste(tas);
        regles::ReglesLangue const *redaction = regles::DonneReglesLangue(langue);
        auto *erreur = new (tas) ErrMotInconnu(
            tas, langue, suggestions,
            redaction == nullptr ? nbk::ChaineN()
                                 : nbk::ChaineN(std::u16string_view(
                                       regles::TraduisRedaction(*contexte, langue, redaction->explicationMotInconnu))));
        erreur->MetsTitre(tas, nbk::ChaineN(std::u16string_view(regles::TraduisRedaction(
                                   *contexte, langue, regles::DonneTitreDetection(langue, ErrMotInconnu::kCode)))));
        erreurs->Ajoute(static_cast<ErrInfoImpl *>(erreur));
        unite->MetsErreurs(erreurs);
        // The engine gives an unknown word no correction of its own; without a
        // near word, asking for one would only filter the error away in French.
        if (!suggestions.empty()) {
            nbk::ChaineN correction = suggestions.front();
            CorrEspacement espacement;
            resultat->ConstruisCorrection(unite, correction, mot.jetonDebut, mot.jetonFin, espacement, langue, true);
        }
        arbre->MetsAffiche(mot.jetonDebut, mot.jetonFin - 1, unite);
    }
    ChoisisLecturesPrismes(mots, infos, gardes);
    if (phrase != nullptr) {
        PlaceAlertesPerso(segment, *phrase, mots, inconnus, infos, *resultat, *arbre);
        AppliqueRegles(segment, *phrase, mots, inconnus, controleur, *resultat, *arbre);
        // After the rules: a rule's detection over a quotation mark and its
        // neighbour keeps its unit. Both start from a sign of the sentence's
        // text (a quotation mark, a dialogue's dash): most sentences hold
        // none, and one scan for either kind then spares both theirs.
        if (ContientSigne(phrase->DonneTexteOrigAnalyse().Prete(), [](char16_t c) {
                return modules::InfoMotGuillemet::EstSigneGuillemet(c) || EstSigneDeDialogue(c);
            })) {
            PlaceGuillemets(segment, *phrase, *resultat, *arbre);
            MarqueDialogues(segment, *phrase, *resultat, *arbre);
        }
    }
    resultat->AjouteAnalyse(arbre);
    return resultat;
}

AnalyseurLexique::VueDicos const &AnalyseurLexique::DicosDuSegment(rdico::GestionnaireRechercheDico const &gestionnaire)
{
    uint64_t const generation = gestionnaire.DonneGeneration();
    if (vueDicos.gestionnaire == &gestionnaire && vueDicos.generation == generation)
        return vueDicos;
    VueDicos vue;
    vue.gestionnaire = &gestionnaire;
    vue.generation = generation;
    vue.parent = gestionnaire.DicoParentPourLangue(langue);
    if (vue.parent != nullptr) {
        auto premier = gestionnaire.IterRechercheDicos(uint32_t{1} << static_cast<uint32_t>(langue),
                                                       rdico::GestionnaireRechercheDico::eTousLesDicos);
        if (premier.Prochain() && dynamic_cast<recherche::RechercheDicoLexique *>(premier.Objet()) != nullptr) {
            vue.enTete = premier.Objet();
            vue.seul = !premier.Prochain();
        }
    }
    vueDicos = vue;
    return vueDicos;
}

void AnalyseurLexique::ChoisisLecturesPrismes(std::vector<MotSegment> const &mots,
                                              std::vector<modules::InfoMotLexique *> const &infos,
                                              std::vector<MotDuPrincipal *> const &gardes)
{
    using lexique::Etiquette;
    if (lectures == nullptr || mots.empty())
        return;
    // Each word's tags; most words have one, and only the others are read
    // again below.
    Emprunt<std::vector<lexique::MasqueEtiquettes>> empruntMasques(tampons->masques);
    std::vector<lexique::MasqueEtiquettes> &masques = *empruntMasques;
    masques.assign(mots.size(), lexique::Bit(Etiquette::Inconnu));
    bool ambigu = false;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        if (infos[i] == nullptr)
            continue;
        lexique::MasqueEtiquettes masque = 0;
        if (MotDuPrincipal const *garde = gardes[i]; garde != nullptr && garde->masqueLu) {
            masque = garde->masque;
        } else {
            std::vector<lexique::Lexique::Lecture> const &lues = lectures->De(mots[i].texte);
            for (lexique::Lexique::Lecture const &l : lues)
                masque |= lexique::Bit(lexique::EtiquetteDeLecture(l));
            if (MotDuPrincipal *garde = gardes[i]) {
                garde->masque = masque;
                garde->masqueLu = true;
                if ((masque & (masque - 1)) != 0)
                    for (lexique::Lexique::Lecture const &l : lues) {
                        lexique::Etiquette const e = lexique::EtiquetteDeLecture(l);
                        if (std::none_of(garde->premieres.begin(), garde->premieres.end(),
                                         [e](MotDuPrincipal::PremiereLecture const &p) { return p.etiquette == e; }))
                            garde->premieres.push_back(
                                {e, modules::InfoMotLexique::DonneLecturePrismes(langue, l.categorie, l.traits)});
                    }
            }
        }
        if (masque != 0)
            masques[i] = masque;
        ambigu = ambigu || (masque & (masque - 1)) != 0;
    }
    if (!ambigu)
        return;
    // Without counts, or where they are not sure, the grammar's words win
    // over the others ("in", "the", "dans" are first a preposition and a
    // determiner), then an adjective over a noun ("old", "petit").
    static constexpr Etiquette kPreferees[] = {Etiquette::Determinant, Etiquette::Preposition, Etiquette::Conjonction,
                                               Etiquette::Pronom, Etiquette::Adjectif};
    for (std::size_t i = 0; i < mots.size(); ++i) {
        lexique::MasqueEtiquettes const masque = masques[i];
        if (infos[i] == nullptr || (masque & (masque - 1)) == 0)
            continue;
        lexique::MasqueEtiquettes const gauche = i == 0 ? lexique::Bit(Etiquette::Limite) : masques[i - 1];
        lexique::MasqueEtiquettes const droite =
            i + 1 == mots.size() ? lexique::Bit(Etiquette::Limite) : masques[i + 1];
        Etiquette choisie = Etiquette::Inconnu;
        bool sure = sequences != nullptr && choix->Choisis(*sequences, gauche, masque, droite, choisie);
        // After a word that is only a pronoun, a finite verb ("il marche");
        // a determiner only before what a noun phrase goes on with ("je la
        // vois": the pronoun).
        if (!sure && gauche == lexique::Bit(Etiquette::Pronom)) {
            for (Etiquette e : {Etiquette::VerbeFini, Etiquette::AuxFini})
                if (!sure && (masque & lexique::Bit(e)) != 0) {
                    choisie = e;
                    sure = true;
                }
        }
        lexique::MasqueEtiquettes const suiteNominale =
            lexique::Bit(Etiquette::Nom) | lexique::Bit(Etiquette::NomPropre) | lexique::Bit(Etiquette::Adjectif) |
            lexique::Bit(Etiquette::Adverbe) | lexique::Bit(Etiquette::Numeral) | lexique::Bit(Etiquette::Inconnu);
        for (Etiquette e : kPreferees) {
            if (sure)
                break;
            if (e == Etiquette::Determinant && (droite & suiteNominale) == 0)
                continue;
            if ((masque & lexique::Bit(e)) != 0) {
                choisie = e;
                sure = true;
            }
        }
        if (!sure)
            continue;
        if (MotDuPrincipal const *garde = gardes[i]) {
            for (MotDuPrincipal::PremiereLecture const &p : garde->premieres)
                if (p.etiquette == choisie) {
                    infos[i]->MetsLecturePrismes(p.lecture);
                    break;
                }
            continue;
        }
        for (lexique::Lexique::Lecture const &l : lectures->De(mots[i].texte))
            if (lexique::EtiquetteDeLecture(l) == choisie) {
                infos[i]->MetsLecturePrismes(l.categorie, l.traits);
                break;
            }
    }
}

void AnalyseurLexique::AppliqueRegles(Segment &segment, PhraseImpl const &phrase, std::vector<MotSegment> const &mots,
                                      std::vector<bool> const &inconnus, CtrlCorr const *controleur,
                                      ResAnalyseLexique &resultat, GraPhrase &arbre)
{
    regles::ReglagesTypo const reglages = reglagesTypo->Lis(*contexte, controleur, langue);
    regles::ReglesLangue const *langueRegles = regles::DonneReglesLangue(langue);
    bool const grammaire = reglages.grammaire && langueRegles != nullptr && langueRegles->grammaire;
    // A check of spelling alone (every family switched off) has nothing to
    // detect: no context for the rules, no list of detections.
    if (!reglages.repetitions && !reglages.majuscules && !grammaire && !reglages.espaces && !reglages.conventions)
        return;
    regles::ContexteRegles const contexteRegles{segment,
                                                phrase,
                                                langue,
                                                mots,
                                                inconnus,
                                                reglages,
                                                lexique,
                                                [this](std::u16string const &texte) { return Cherche(texte); },
                                                sequences,
                                                lectures.get(),
                                                sons.get(),
                                                nullptr,
                                                contexte};
    std::vector<regles::Detection> detections;
    // A unit carries one error: the language's rules go before typography's.
    // A word typed twice comes first, as deleting it also mends the blanks
    // the spaces rule would report on it; a missing capital goes before the
    // word's apostrophe.
    if (reglages.repetitions)
        regles::DetecteRepetitions(contexteRegles, detections);
    if (reglages.majuscules)
        regles::DetecteMajuscules(contexteRegles, detections);
    // Grammar after spelling and capitals, before typography.
    if (grammaire)
        langueRegles->grammaire(contexteRegles, detections);
    if (reglages.espaces)
        regles::DetecteEspaces(contexteRegles, detections);
    if (reglages.conventions)
        regles::DetecteConventions(contexteRegles, detections);
    for (regles::Detection const &detection : detections)
        PlaceDetection(detection, phrase, resultat, arbre);
}

namespace {

// "On a" corrected as "On n'a": the words at either end of a correction that
// it gives back as typed, each a unit of its own, are left out of it, so that
// it covers the one unit it changes. The text of a unit runs from its first
// token to the next unit's (its blanks with it). False when nothing is left
// out.
bool ReduisAuxUnitesChangees(regles::Detection &d, PhraseImpl const &phrase, GraPhrase const &arbre)
{
    if (!d.avecCorrection || d.correction.empty() || phrase.PositionsSaturees())
        return false;
    std::u16string_view const texte = phrase.DonneTexteOrigAnalyse().Prete();
    std::span<JetonPhrase const> const jetons = phrase.PreteJetons();
    auto const debutJeton = [&](int32_t j) { return LisPlaceJeton(phrase, jetons, j).pos; };
    auto const finJeton = [&](int32_t j) {
        auto const [pos, lg] = LisPlaceJeton(phrase, jetons, j);
        return pos + lg;
    };
    bool reduite = false;
    for (bool encore = true; encore && d.jetonFin - d.jetonDebut > 1;) {
        encore = false;
        // The first unit, and the blanks after it that no unit holds.
        Affiche *const premiere = arbre.DonneAffiche(d.jetonDebut);
        if (premiere != nullptr && arbre.DonneDebutAffiche(d.jetonDebut) == d.jetonDebut) {
            int32_t k = arbre.DonneFinAffiche(d.jetonDebut) + 1;
            while (k < d.jetonFin && arbre.DonneAffiche(k) == nullptr)
                ++k;
            std::size_t const a = debutJeton(d.jetonDebut), b = k < d.jetonFin ? debutJeton(k) : 0;
            if (k < d.jetonFin && a <= b && b <= texte.size() && d.correction.size() > b - a &&
                std::u16string_view(d.correction).starts_with(texte.substr(a, b - a))) {
                d.correction.erase(0, b - a);
                d.jetonDebut = k;
                reduite = encore = true;
                continue;
            }
        }
        // The last unit, and the blanks before it that no unit holds.
        Affiche *const derniere = arbre.DonneAffiche(d.jetonFin - 1);
        if (derniere != nullptr && arbre.DonneFinAffiche(d.jetonFin - 1) == d.jetonFin - 1) {
            int32_t k = arbre.DonneDebutAffiche(d.jetonFin - 1);
            while (k > d.jetonDebut && arbre.DonneAffiche(k - 1) == nullptr)
                --k;
            std::size_t const a = k > d.jetonDebut ? finJeton(k - 1) : 0, b = finJeton(d.jetonFin - 1);
            if (k > d.jetonDebut && a <= b && b <= texte.size() && d.correction.size() > b - a &&
                std::u16string_view(d.correction).ends_with(texte.substr(a, b - a))) {
                d.correction.erase(d.correction.size() - (b - a));
                d.jetonFin = k;
                reduite = encore = true;
            }
        }
    }
    return reduite;
}

} // namespace

// "Nous avont": the grammar's proposal for an unknown word ("avons") takes
// the word's unit in place of the spelling error when it is one of the
// spelling check's own near words, or the typed word with another ending:
// the word keeps one error, the one that says why that form is the right
// one.
bool AnalyseurLexique::GrammairePrendLeMot(regles::Detection const &d, Affiche &unite)
{
    if (d.genre != regles::eGenreRegle::Grammaire || !d.avecCorrection || d.correction.empty() ||
        unite.Erreurs()->DonneNbreDElements() != 1)
        return false;
    IterListe it(unite.Erreurs());
    void *item = nullptr;
    if (!it.Suivant(&item))
        return false;
    auto const *const erreur = dynamic_cast<ErrMotInconnu const *>(static_cast<ErrInfoImpl *>(item));
    if (erreur == nullptr)
        return false;
    std::vector<nbk::ChaineN> const suggestions = erreur->DonneSuggestions();
    nbk::ChaineN const proposee{std::u16string_view(d.correction)};
    if (std::any_of(suggestions.begin(), suggestions.end(),
                    [&proposee](nbk::ChaineN const &s) { return s == proposee; }))
        return true;
    // "principals" for "principaux": the same word with another ending of at
    // most three letters, which a spelling check that weighs letters alone
    // may rank too far.
    std::u16string_view const ecrit = d.mot, juste = d.correction;
    std::size_t commun = 0;
    while (commun < ecrit.size() && commun < juste.size() && ecrit[commun] == juste[commun])
        ++commun;
    return commun >= 4 && commun + 3 >= std::max(ecrit.size(), juste.size());
}

bool AnalyseurLexique::PlaceDetection(regles::Detection const &detection, PhraseImpl const &phrase,
                                      ResAnalyseLexique &resultat, GraPhrase &arbre)
{
    if (detection.jetonDebut < arbre.jetonDebut || detection.jetonFin > arbre.jetonFin ||
        detection.jetonFin <= detection.jetonDebut)
        return false;
    std::optional<regles::Detection> reduite;
    for (int32_t j = detection.jetonDebut; j + 1 < detection.jetonFin && !reduite; ++j)
        if (arbre.DonneAffiche(j) != arbre.DonneAffiche(j + 1)) {
            reduite = detection;
            if (!ReduisAuxUnitesChangees(*reduite, phrase, arbre))
                reduite.reset();
            break;
        }
    regles::Detection const &d = reduite ? *reduite : detection;
    // A detection takes the unit of its tokens when one unit covers exactly
    // them (a word and its information), or a unit of its own over tokens that
    // have none. A unit carries one error: the spelling of a word comes first,
    // then the rules in the order they ran; a detection that would cut across
    // another unit is dropped.
    Affiche *existante = arbre.DonneAffiche(d.jetonDebut);
    for (int32_t j = d.jetonDebut; j < d.jetonFin; ++j)
        if (arbre.DonneAffiche(j) != existante)
            return false;
    if (existante != nullptr &&
        (arbre.DonneDebutAffiche(d.jetonDebut) != d.jetonDebut || arbre.DonneFinAffiche(d.jetonDebut) != d.jetonFin - 1))
        return false;
    if (existante != nullptr && existante->Erreurs() != nullptr && existante->Erreurs()->DonneNbreDElements() != 0 &&
        !GrammairePrendLeMot(d, *existante))
        return false;

    Tas *const tas = resultat.PreteTasTemp();
    AfficheErr *unite = nullptr;
    if (existante != nullptr) {
        unite = dynamic_cast<AfficheErr *>(existante);
        if (unite == nullptr)
            return false;
    } else {
        unite = new (tas) AfficheErr();
        unite->fonction = Affiche::kSansFonction;
    }
    // The explanation and title are the user's language's, whatever the text's.
    nbk::ChaineN const explication{std::u16string_view(regles::TraduisRedaction(*contexte, langue, d.explication))};
    TypeSuggestion suggestion;
    if (d.avecCorrection)
        suggestion = d.correction.empty() ? TypeSuggestion(true) : TypeSuggestion(nbk::ChaineN(std::u16string_view(d.correction)));
    int32_t const article =
        d.article != 0 ? d.article : regles::DonneArticleDetection(langue, d.code, d.correction, d.mot);
    auto *erreurs = new (tas) Liste(tas);
    auto *erreur = new (tas) regles::ErrRegle(tas, langue, d.genre, d.code, explication, suggestion, article);
    erreur->MetsTitre(tas, nbk::ChaineN(std::u16string_view(
                               regles::TraduisRedaction(*contexte, langue, regles::DonneTitreDetection(langue, d.code)))));
    erreurs->Ajoute(static_cast<ErrInfoImpl *>(erreur));
    unite->MetsErreurs(erreurs);
    if (d.avecCorrection) {
        nbk::ChaineN correction{std::u16string_view(d.correction)};
        CorrEspacement espacement = d.espacement;
        resultat.ConstruisCorrection(unite, correction, d.jetonDebut, d.jetonFin, espacement, langue, true);
    }
    if (existante == nullptr)
        arbre.MetsAffiche(d.jetonDebut, d.jetonFin - 1, unite);
    return true;
}

void AnalyseurLexique::PlaceGuillemets(Segment const &segment, PhraseImpl const &phrase, ResAnalyseLexique &resultat,
                                       GraPhrase &arbre) const
{
    std::u16string_view const texte = phrase.DonneTexteOrigAnalyse().Prete();
    // A sign is a token of the text: a text without one has nothing to place.
    if (!ContientSigne(texte, modules::InfoMotGuillemet::EstSigneGuillemet))
        return;
    int32_t const premier = std::max(segment.JetonDebut(), arbre.jetonDebut);
    int32_t const dernier = std::min({segment.JetonFin(), arbre.jetonFin, phrase.NbJetons()});
    std::span<JetonPhrase const> const jetons = phrase.PreteJetons();
    bool const saturees = phrase.PositionsSaturees();
    for (int32_t j = premier; j < dernier; ++j) {
        auto const [pos, lg] = LisPlaceJeton(phrase, jetons, j);
        // Positions past what a token record holds are no longer exact.
        if (saturees && pos + 1 >= static_cast<std::size_t>(PhraseImpl::kPositionMax))
            break;
        if (lg != 1 || pos >= texte.size() || !modules::InfoMotGuillemet::EstSigneGuillemet(texte[pos]))
            continue;
        if (arbre.DonneAffiche(j) != nullptr || DansUneFille(segment, j))
            continue;
        Tas *const tas = resultat.PreteTasTemp();
        auto *unite = new (tas) AfficheErr();
        unite->fonction = Affiche::kSansFonction;
        unite->mots = new (tas) modules::InfoMotGuillemet(langue);
        arbre.MetsAffiche(j, j, unite);
    }
}

void AnalyseurLexique::MarqueDialogues(Segment const &segment, PhraseImpl const &phrase, ResAnalyseLexique &resultat,
                                       GraPhrase &arbre) const
{
    ZonesDialogue const zones = TrouveZonesDialogue(phrase);
    if (zones.empty())
        return;
    std::u16string_view const texte = phrase.DonneTexteOrigAnalyse().Prete();
    int32_t const premier = std::max(segment.JetonDebut(), arbre.jetonDebut);
    int32_t const dernier = std::min({segment.JetonFin(), arbre.jetonFin, phrase.NbJetons()});
    std::span<JetonPhrase const> const jetons = phrase.PreteJetons();
    // Punctuation only: a number or a symbol keeps its own standing.
    auto const estPonctuation = [&phrase, &texte, jetons](int32_t j) {
        auto const [pos, lg] = LisPlaceJeton(phrase, jetons, j);
        if (lg == 0 || pos >= texte.size() || lg > texte.size() - pos)
            return false;
        if (phrase.PositionsSaturees() && pos + 1 >= static_cast<std::size_t>(PhraseImpl::kPositionMax))
            return false;
        for (char16_t c : texte.substr(pos, lg))
            if (UniCaractere::EstBlanc(c) || UniCaractere::EstLettre(c) || UniCaractere::EstChiffre(c))
                return false;
        return true;
    };
    bool marque = false;
    for (auto const &[debut, fin] : zones)
        for (int32_t j = std::max(debut, premier); j <= fin && j < dernier; ++j) {
            if (DansUneFille(segment, j))
                continue;
            Affiche *unite = arbre.DonneAffiche(j);
            if (unite == nullptr) {
                if (!estPonctuation(j))
                    continue;
                Tas *const tas = resultat.PreteTasTemp();
                auto *signe = new (tas) AfficheErr();
                signe->fonction = Affiche::kSansFonction;
                signe->mots = new (tas) modules::InfoMotSigneDialogue(langue);
                arbre.MetsAffiche(j, j, signe);
                marque = true;
                continue;
            }
            if (!unite->EstUnMot() || unite->mots == nullptr)
                continue;
            InfoMotImpl *mot = unite->DonneInfoMotUnique();
            if (auto *lexical = dynamic_cast<modules::InfoMotLexique *>(mot)) {
                lexical->MetsEnDialogue();
                marque = true;
            } else if (auto *guillemet = dynamic_cast<modules::InfoMotGuillemet *>(mot)) {
                guillemet->MetsEnDialogue();
                marque = true;
            } else if (auto *perso = dynamic_cast<modules::InfoMotDicoPerso *>(mot)) {
                perso->MetsEnDialogue();
                marque = true;
            }
        }
    if (marque)
        arbre.contientDialogue = true;
}

} // namespace analyseur
