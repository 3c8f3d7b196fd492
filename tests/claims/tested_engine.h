#pragma once

#include "claims/garage_exchange.h"

namespace orbelin::claims {

/// An engine whose working state and inner steps a test reads, sets and calls.
template <class Engine>
class Tested : public Engine {
public:
    using Engine::Engine;

    using Engine::compphot;
    using Engine::controleinformex;
    using Engine::curUpdInf;
    using Engine::curUpdInf3;
    using Engine::curUpdInfDos;
    using Engine::dataIn;
    using Engine::datarecord;
    using Engine::decodedatazoekdossier;
    using Engine::dossiernr;
    using Engine::Events;
    using Engine::exchangeFolder;
    using Engine::importMapping;
    using Engine::informex;
    using Engine::logfile_file;
    using Engine::movefoto;
    using Engine::printlijst_lijstnr;
    using Engine::record;
    using Engine::searchlist;
    using Engine::sendimag;
    using Engine::voorgaande_dossiers;
};

using TestedExchange = Tested<KivInformex>;
using TestedGarage = Tested<KivInformexPontel>;

} // namespace orbelin::claims
