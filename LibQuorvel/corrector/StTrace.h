#pragma once

// Trace scopes: a named piece of work in the log, tied to the work that started
// it. A named scope draws a random identifier, writes "[id,parent] Début - name"
// at INFO when it begins and "[id,parent] Fin - name" when it ends; the messages
// logged on its behalf begin "[-,id] ". Reading the log, one rebuilds the tree
// of work. Lines go to glog, which the library never configures.
//
// A scope is moved, never copied: only the last holder writes the end line. A
// default scope writes nothing. Moving a scope that was already moved (or a
// default one) writes one ERROR line and gives a scope that writes no end line.
// A scope is a plain value used by one thread at a time.

#include <optional>
#include <string>

#include <boost/uuid/uuid.hpp>

#include "LibQuorvel/ExportQuorvel.h"
#include "libcorekit/strings/UniChaine.h"

enum class eLangue : int32_t;

// Selects the root constructor of StTrace.
struct StTraceRacine {};

class TraceParent;

class LIBQUORVEL_EXPORT StTrace {
public:
    // Given to the child constructor; changes nothing.
    enum Options : int { kAucuneOption = 0 };

    // A default scope: empty name, nil identifiers, writes nothing.
    StTrace();
    // A root scope: new identifier, nil parent. Throws the generator's entropy
    // error when the random source fails (no line is written then).
    StTrace(std::string nom, StTraceRacine);
    // A child of parent.
    StTrace(std::string nom, StTrace const &parent, Options options);
    StTrace(StTrace &&autre) noexcept;
    StTrace(StTrace const &) = delete;
    StTrace &operator=(StTrace const &) = delete;
    StTrace &operator=(StTrace &&) = delete;
    ~StTrace();

    std::string const &DonneNom() const { return nom; }
    boost::uuids::uuid const &DonneId() const { return id; }
    // "[" id "," parent "] ", both always written.
    std::string DonnePrefixeDeTrace() const;
    // "[-," parent "] ", "-" for an absent parent.
    static std::string DonnePrefixeDeMessage(std::optional<boost::uuids::uuid> const &parent);
    static std::string DonnePrefixeDeMessage(TraceParent const &parent);

private:
    static std::string DonnePrefixe(std::optional<boost::uuids::uuid> const &propre,
                                    std::optional<boost::uuids::uuid> const &parent);
    static void AjouteId(std::string &texte, std::optional<boost::uuids::uuid> const &id);
    void EcrisDebut() const;

    std::string nom;
    boost::uuids::uuid id{};
    boost::uuids::uuid idParent{};
    bool deplacee = true;
};

// The identifier of the scope that is to appear as parent in a message line.
class LIBQUORVEL_EXPORT TraceParent {
public:
    TraceParent() = default;
    explicit TraceParent(boost::uuids::uuid id) : id(id) {}
    boost::uuids::uuid const &DonneId() const { return id; }

private:
    boost::uuids::uuid id{};
};

LIBQUORVEL_EXPORT TraceParent DonneTraceParent(StTrace const &trace);
LIBQUORVEL_EXPORT TraceParent DonneTraceParent(TraceParent const &trace);

// Small validators of arguments: whether a value may be used.
template <class T> struct ValidationGenerique;

template <> struct LIBQUORVEL_EXPORT ValidationGenerique<int> {
    bool operator()(int const &valeur) const { return valeur >= 0; }
};

// French or English only.
template <> struct LIBQUORVEL_EXPORT ValidationGenerique<eLangue> {
    bool operator()(eLangue const &langue) const
    {
        return static_cast<int32_t>(langue) == 1 || static_cast<int32_t>(langue) == 2;
    }
};

struct LIBQUORVEL_EXPORT UniChaineNonNulle {
    bool operator()(UniChaine const &chaine) const;
};
