#include "devices/smart_card.h"

#include <PCSC/winscard.h>

#include <QStringList>

namespace orbelin {

namespace {

/// One connection of the PC/SC service; it ends with the object.
class PcscContext {
public:
    PcscContext()
    {
        if (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &m_context) != SCARD_S_SUCCESS)
            m_context = 0;
    }
    ~PcscContext()
    {
        if (m_context)
            SCardReleaseContext(m_context);
    }
    PcscContext(const PcscContext&) = delete;
    PcscContext& operator=(const PcscContext&) = delete;

    bool isValid() const { return m_context != 0; }
    SCARDCONTEXT handle() const { return m_context; }

    /// The names of the readers, each a string of its own in one buffer that ends in an empty one.
    QList<QByteArray> readers() const
    {
        DWORD size = 0;
        if (SCardListReaders(m_context, nullptr, nullptr, &size) != SCARD_S_SUCCESS || size == 0)
            return {};
        QByteArray names(static_cast<qsizetype>(size), '\0');
        if (SCardListReaders(m_context, nullptr, names.data(), &size) != SCARD_S_SUCCESS)
            return {};
        QList<QByteArray> list;
        for (const QByteArray& name : names.left(static_cast<qsizetype>(size)).split('\0'))
            if (!name.isEmpty())
                list << name;
        return list;
    }

private:
    SCARDCONTEXT m_context = 0;
};

class PcscCard : public SmartCard {
public:
    PcscCard(std::unique_ptr<PcscContext> context, SCARDHANDLE card, DWORD protocol)
        : m_context(std::move(context)), m_card(card), m_protocol(protocol)
    {
        // A file is selected by one command and read by the next ones: no other program (a browser's card software)
        // may speak to the card in between, or this one would read another file than it selected.
        m_inTransaction = SCardBeginTransaction(m_card) == SCARD_S_SUCCESS;
    }
    ~PcscCard() override
    {
        if (m_inTransaction)
            SCardEndTransaction(m_card, SCARD_LEAVE_CARD);
        SCardDisconnect(m_card, SCARD_LEAVE_CARD);
    }
    PcscCard(const PcscCard&) = delete;
    PcscCard& operator=(const PcscCard&) = delete;

    QByteArray transmit(const QByteArray& command) override
    {
        const SCARD_IO_REQUEST* pci = m_protocol == SCARD_PROTOCOL_T0 ? SCARD_PCI_T0 : SCARD_PCI_T1;
        // The longest short answer: 256 bytes of data and the two status bytes.
        QByteArray answer(258, '\0');
        DWORD length = static_cast<DWORD>(answer.size());
        if (SCardTransmit(m_card, pci, reinterpret_cast<const BYTE*>(command.constData()),
                          static_cast<DWORD>(command.size()), nullptr, reinterpret_cast<BYTE*>(answer.data()),
                          &length) != SCARD_S_SUCCESS)
            return {};
        answer.truncate(static_cast<qsizetype>(length));
        return answer;
    }

private:
    std::unique_ptr<PcscContext> m_context;
    SCARDHANDLE m_card;
    DWORD m_protocol;
    bool m_inTransaction = false;
};

class PcscCardReaders : public SmartCardReaders {
public:
    Connection connect() override
    {
        auto context = std::make_unique<PcscContext>();
        if (!context->isValid())
            return {State::NoReader, nullptr};
        const QList<QByteArray> readers = context->readers();
        if (readers.isEmpty())
            return {State::NoReader, nullptr};
        for (const QByteArray& reader : readers) {
            SCARDHANDLE card = 0;
            DWORD protocol = 0;
            if (SCardConnect(context->handle(), reader.constData(), SCARD_SHARE_SHARED,
                             SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &card, &protocol) == SCARD_S_SUCCESS)
                return {State::Connected, std::make_unique<PcscCard>(std::move(context), card, protocol)};
        }
        return {State::NoCard, nullptr};
    }
};

} // namespace

std::unique_ptr<SmartCardReaders> pcscCardReaders()
{
    return std::make_unique<PcscCardReaders>();
}

} // namespace orbelin
