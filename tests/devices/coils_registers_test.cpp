/*
 * Feeds reply text and register contents straight into the weighbridge's GSE object, with no link
 * attached, and checks what the program then reads back. Decoded replies fill the Coils table; the
 * input readers look up in Regs, as text, which coil they stand for, so a test sets those fields
 * before it reads. Register values are built from the Register table in the same way, by address
 * and register number. Where a read cannot be done, the tests check both the result and the
 * message that the prompt recorded.
 */
#include "devices/weighbridge.h"
#include "simulated_indicator.h"
#include "support/firm/firm.h"

#include <gmock/gmock.h>

namespace orbelin::test {
namespace {

class CoilsTest : public EmptyFirmTest {
protected:
    // Returns the numbers of all coils that are on, in rising order, so that one comparison also
    // catches a coil switched on by mistake. The loop starts at 1 because coils are numbered from
    // 1; index 0 is left out.
    QList<int> onCoils(int address) const
    {
        QList<int> on;
        for (int c = 1; c < static_cast<int>(gse.Coils[address].size()); ++c)
            if (gse.Coils[address][c])
                on.append(c);
        return on;
    }

    TestHost host;
    Weighbridge bridge{ctx, host};
    KivGseCom& gse = bridge.GSE;
};

TEST_F(CoilsTest, DecodesCoilBytesLowestBitFirstAndCopiesTheInternalCoils)
{
    // Coil 200 is not in the reply below and must be off afterwards: a decoded reply replaces the
    // earlier state.
    gse.Coils[1][200] = true;
    gse.setcommand("*01+258");
    // Bus address 01, function 01, two data bytes, check 77. 05 has bits 0 and 2 set, which are
    // coils 1 and 3; 80 has bit 7 of the second byte set, which is coil 8 + 8 = 16.
    gse.decodecoils(1, ":010102"
                       "0580"
                       "77\r\n");
    EXPECT_THAT(onCoils(1), testing::ElementsAre(1, 3, 16, 258));

    // A pair that is no hexadecimal byte clears the coils and copies no internal coil: 258 keeps its last state.
    gse.setcommand("*01-258");
    // The good pair 05 before the bad one leaves no trace either: coils 1 and 3 stay off.
    gse.decodecoils(1, ":010102"
                       "05G1"
                       "77");
    EXPECT_THAT(onCoils(1), testing::ElementsAre(258));
    // A signed number such as "-1" may pass a number parser, but it is no pair of hexadecimal
    // digits and is refused like G1.
    gse.decodecoils(1, ":010102"
                       "05-1"
                       "77");
    EXPECT_THAT(onCoils(1), testing::ElementsAre(258));
    gse.setcommand("*01+258");

    // A reply shorter than its byte count sets what it has; a count past 256 coils sets no coil beyond them.
    gse.decodecoils(1, ":010103"
                       "FF"
                       "F");
    // Three bytes are announced, but only FF is whole: it gives coils 1 to 8, and the single F
    // after it sets nothing.
    EXPECT_THAT(onCoils(1), testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 258));
    QString full = ":0101FF";
    // Forty bytes of FF would be 320 coils. The count below is 256 from the reply plus internal
    // coil 258.
    for (int i = 0; i < 40; ++i)
        full += "FF";
    gse.decodecoils(1, full);
    EXPECT_EQ(onCoils(1).size(), 256 + 1);
}

TEST_F(CoilsTest, FollowDisplayModeReadsOneNumberForTheOverloadCoil)
{
    // In this mode the reply is a bare number instead of a frame, and it switches the coil that
    // ad_oOverl names, here 5.
    gse.Regs[2].ad_volgdisplay = true;
    gse.Regs[2].ad_oOverl = "5";
    gse.decodecoils(2, "1");
    EXPECT_THAT(onCoils(2), testing::ElementsAre(5));
    gse.decodecoils(2, "0");
    EXPECT_THAT(onCoils(2), testing::ElementsAre());
    // The Ulvard switch reads the same address's reply as a coil frame.
    gse.decodecoils(2, ":02010101", true);
    EXPECT_THAT(onCoils(2), testing::ElementsAre(1));
    // Without a configured overload coil the "1" has nothing to switch on, yet coil 1 from the
    // previous reply is still cleared.
    gse.Regs[2].ad_oOverl = "";
    gse.decodecoils(2, "1");
    EXPECT_THAT(onCoils(2), testing::ElementsAre());
}

TEST_F(CoilsTest, InputsReadTheirConfiguredCoils)
{
    IndicatorSettings& regs = gse.Regs[1];
    regs.AD_oStab = "1";
    regs.AD_oScale = "2";
    regs.ad_oOverl = "3";
    regs.AD_oFoto1 = "4";
    regs.AD_oFoto3 = "6";
    // Both buttons point at coil 7, which is on, so only the presence flag makes button 1 read
    // true and button 2 false.
    regs.AD_PushB1 = true;
    regs.AD_oPushB1 = "7";
    regs.AD_oPushB2 = "7";
    regs.AD_iLichtUV = "8";
    gse.decodecoils(1, ":010101"
                       "FD"); // every coil of the byte but 2
    EXPECT_TRUE(gse.stable(1));
    EXPECT_TRUE(gse.overload(1));
    // One digit for each photocell: 1 and 3 are configured on coils 4 and 6, both on, while 2 and
    // 4 have no coil and read 0.
    EXPECT_EQ(gse.fotocells(1), "1010");
    EXPECT_TRUE(gse.pushbutton(1, 1));
    EXPECT_FALSE(gse.pushbutton(1, 2)); // not present: no message
    EXPECT_TRUE(gse.lights(1, "UV"));
    EXPECT_TRUE(prompt.notices.isEmpty());

    gse.decodecoils(1, ":010101"
                       "FF"); // the scale error is on
    // Stable needs its own coil on and the scale error coil off. Clearing AD_oScale below drops
    // the second condition, and the same coils read stable again.
    EXPECT_FALSE(gse.stable(1));
    regs.AD_oScale = "";
    EXPECT_TRUE(gse.stable(1));

    // The photocells of another address, with this address's settings.
    gse.decodecoils(4, ":040101"
                       "08");
    EXPECT_EQ(gse.fotocells(1, 4), "1000");

    // With this protocol value stable reads stable_tcp and no longer the coils, which still say
    // stable here.
    gse.tProt[1] = 7;
    gse.stable_tcp[1] = false;
    EXPECT_FALSE(gse.stable(1));
}

TEST_F(CoilsTest, BadAddressesAndMissingCoilsAreToldAndReadFalse)
{
    // Coils 1 to 8 are all on, so the false results below come from the bad address or the missing
    // setting and not from a coil that is off.
    gse.decodecoils(1, ":010101FF");
    // A button that is present but has no coil number is told, unlike the absent button in the
    // previous test, which reads false silently.
    gse.Regs[1].AD_PushB2 = true;
    struct Case {
        std::function<bool()> read;
        const char* message;
    };
    for (const Case& c : {
             Case{[&] { return gse.stable(0); }, "Ongeldige aanduider (Stability)"},
             Case{[&] { return gse.stable(1); }, "Ongeldige register (Stability)"},
             Case{[&] { return gse.overload(10); }, "Ongeldige aanduider (Overload)"},
             Case{[&] { return gse.overload(1); }, "Ongeldige Register (Overload)"},
             Case{[&] { return gse.pushbutton(-1, 1); }, "Ongeldige aanduider (PushButton)"},
             Case{[&] { return gse.pushbutton(1, 2); }, "Ongeldige register (PushButton)"},
             Case{[&] { return gse.lights(11, "IV"); }, "Ongeldige aanduider (Lights)"},
             Case{[&] { return gse.lights(1, "IV"); }, "Ongeldige Register (Lights)"},
             Case{[&] { return gse.lights(1, "XX"); }, "Ongeldige Register (Lights)"},
         }) {
        prompt.notices.clear();
        EXPECT_FALSE(c.read()) << c.message;
        EXPECT_THAT(prompt.notices, testing::ElementsAre(c.message));
    }
    EXPECT_EQ(gse.fotocells(1), "0000");
    EXPECT_FALSE(gse.get_coil(1, 0));
    EXPECT_FALSE(gse.get_coil(1, 5000));
    EXPECT_TRUE(gse.get_coil(1, 8));
}

TEST_F(CoilsTest, RegisterValuesReadNumbersAndTexts)
{
    gse.Register[1][1] = 1;
    gse.Register[1][2] = 2;
    // The first register is the high half: 1 * 65536 + 2 = 65538.
    EXPECT_EQ(gse.register_value(1, "40001", "Int32"), QVariant(qlonglong(65538)));
    EXPECT_EQ(gse.register_value(1, "40002", "int 16 "), QVariant(qlonglong(2)));
    gse.Register[1][1] = 0xFFFF;
    gse.Register[1][2] = 0xFFFF;
    // The value is unsigned: two registers of FFFF give 4294967295, not -1.
    EXPECT_EQ(gse.register_value(1, "40001", "INT32"), QVariant(qlonglong(4294967295)));
    // Each register holds two characters, high byte first, so Chr2 means two registers and up to
    // four characters. The zero low byte of the second one adds nothing to the text.
    gse.Register[1][1] = 65 << 8 | 66;
    gse.Register[1][2] = 67 << 8;
    EXPECT_EQ(gse.register_value(1, "40001", "Chr2"), QVariant(QString("ABC")));
    EXPECT_EQ(gse.register_value(1, "40030", "Int16"), QVariant(qlonglong(0)));
    EXPECT_TRUE(prompt.texts().isEmpty());

    // 40030 is the last register. An Int32 there would need 40031, and Chr7 from 40025 would run
    // up to 40031, so both are refused although their first register exists.
    for (const auto& [reg, type, message] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"40030", "Int32", "GSE.Register_value() : ongeldig register"},
             {"40031", "Int16", "GSE.Register_value() : ongeldig register"},
             {"40000", "Int16", "GSE.Register_value() : ongeldig register"},
             {"40025", "Chr7", "GSE.Register_value() : ongeldig register"},
             {"abc", "Int16", "GSE.Register_value() : ongeldig register"},
             {"40001", "Int8", "GSE.Register_value() : ongeldige parameter lengte (N)"},
             {"40001", "Chr0", "GSE.Register_value() : ongeldige parameter lengte (C)"},
             {"40001", "Chr", "GSE.Register_value() : ongeldige parameter lengte (C)"},
             {"40001", "Dbl64", "GSE.Register_value() : ongeldige parameter type"},
         }) {
        EXPECT_EQ(gse.register_value(1, reg, type), std::nullopt) << reg << " " << type;
        EXPECT_EQ(prompt.lastText(), message) << reg << " " << type;
    }

    gse.Register[2][5] = 9;
    gse.registerclear(1, "40001");
    EXPECT_EQ(gse.Register[1][1], 0);
    EXPECT_EQ(gse.Register[1][2], 67 << 8);
    gse.registerclear(1, "40099");
    // Address 0 with an empty register clears across addresses: the values left at address 1 and
    // at address 2 are both gone.
    gse.registerclear(0, "");
    EXPECT_EQ(gse.Register[1][2], 0);
    EXPECT_EQ(gse.Register[2][5], 0);
}

} // namespace
} // namespace orbelin::test
