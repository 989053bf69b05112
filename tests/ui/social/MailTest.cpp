/*
 * Runs the mail window against a small mailbox held by the fixture, from reading and claiming to
 * deleting and sending. Keep registers handlers that change the mails and record what was asked,
 * so a test can check the screen, the mailbox and the requests side by side. It has to run before
 * the window opens, because opening sends the list request and then reads the first mail. The LAN
 * test leaves Keep out to see the host's own answers.
 */
#include "network/requests/MailMessages.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/social/SocialTest.h"
#include "ui/social/mail/UIMail.h"

namespace Orvane::Testing {
namespace {

namespace Id = GameNetworkingConsts;

/// A server that keeps a mailbox of two mails for the player.
class MailBox : public SocialTest {
protected:
    // The handlers capture the fixture, so they work on its current mails at each request, and a
    // reload after a claim or deletion gets the changed state.
    void Keep() {
        mails[0].items = {CreatePreviewItem(DataIdOf("items/pebble"), 1, 3)};
        Serve(Id::MailList, std::function([this](const RequestMailListMessage&) {
                  ResponseMailListMessage answer;
                  // The list carries headings and flags only. Content, gold and items reach the
                  // window through ReadMail, which is why it has to read a mail to show it.
                  for (const Mail& mail : mails)
                      answer.mails.push_back({.id = mail.id,
                                              .senderName = mail.senderName,
                                              .title = mail.title,
                                              .isRead = mail.isRead,
                                              .isClaim = mail.isClaim});
                  return answer;
              }));
        Serve(Id::ReadMail, std::function([this](const RequestReadMailMessage& request) {
                  reads.push_back(request.id);
                  for (Mail& mail : mails) {
                      if (mail.id == request.id) {
                          // The flag is set before the mail is copied into the answer, so the
                          // answer already counts it as read. An id that is not in the mailbox
                          // falls through to the error below.
                          mail.isRead = true;
                          return ResponseReadMailMessage{.mail = mail};
                      }
                  }
                  return ResponseReadMailMessage{.message = UITextKeys::UI_ERROR_MAIL_READ_NOT_ALLOWED};
              }));
        Serve(Id::ClaimMailItems, std::function([this](const RequestClaimMailItemsMessage& request) {
                  claims.push_back(request.id);
                  for (Mail& mail : mails)
                      mail.isClaim = mail.isClaim || mail.id == request.id;
                  return ResponseClaimMailItemsMessage{};
              }));
        Serve(Id::DeleteMail, std::function([this](const RequestDeleteMailMessage& request) {
                  std::erase_if(mails, [&](const Mail& mail) { return mail.id == request.id; });
                  return ResponseDeleteMailMessage{};
              }));
        Serve(Id::SendMail, std::function([this](const RequestSendMailMessage& request) {
                  sent.push_back(request);
                  return ResponseSendMailMessage{};
              }));
        // The count is fixed and does not follow the mails, so no test here should draw on it
        // after a deletion.
        Serve(Id::MailNotification, std::function([](const EmptyMessage&) {
                  return ResponseMailNotificationMessage{.notificationCount = 2};
              }));
    }

    // The order matters: m1 is the mail that opens by itself and has something to claim, while m2
    // carries nothing, so its gold row and claim button stay hidden.
    std::vector<Mail> mails = {
        {.id = "m1",
         .senderName = "<color=red>Hall</color>",
         .title = "Your reward",
         .content = "Well done.",
         .gold = 100},
        {.id = "m2", .senderName = "Bob", .title = "Hello", .content = "See you at the mill."},
    };
    std::vector<std::string> reads, claims;
    std::vector<RequestSendMailMessage> sent;
};

TEST_F(MailBox, ALanHostSaysTheServiceIsNotThere) {
    Open("Mail");
    Settle();
    // The mailbox says so where the mails would be, and opening it raises no dialog.
    EXPECT_EQ(DialogText(), "");
    EXPECT_TRUE(IsShown("Mail/Box/List/Unavailable"));
    EXPECT_EQ(TextOf("Mail/Box/List/Unavailable"), "Service is not available");
    EXPECT_FALSE(IsShown("Mail/Box/List/Empty"));
    // Sending still answers the player who tries.
    Click("Mail/Write");
    Settle();
    Click("SendMail/Send");
    Settle();
    EXPECT_EQ(DialogText(), "Service is not available");
    // Not serving them is the host's way, and no fault to log.
    EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
    EXPECT_THAT(TakeWarnings(), ::testing::IsEmpty());
}

TEST_F(MailBox, TheFirstMailOpensAndWhatItCarriesIsClaimedOnce) {
    Keep();
    Open("Mail");
    Settle();
    // No row was clicked; the window reads the first mail on its own.
    EXPECT_EQ(reads, std::vector<std::string>{"m1"});
    EXPECT_EQ(TextOf("DetailPane/Subject"), "Title: Your reward");
    EXPECT_EQ(TextOf("DetailPane/Content"), "Well done.");
    EXPECT_EQ(TextOf("DetailPane/Gold"), "Gold: 100");
    // The sender's name cannot colour itself.
    EXPECT_EQ(TextOf("DetailPane/From").find("<color"), std::string::npos);
    EXPECT_TRUE(IsShown("DetailPane/Claim"));
    EXPECT_FALSE(IsShown("DetailPane/CashRow"));
    EXPECT_FALSE(IsShown("DetailPane/Currencies"));
    // The attachment is shown, but offers nothing to do with the bag's slot of the same index.
    ASSERT_TRUE(IsShown("DetailPane/Attached"));
    const auto& attached = Part<UICharacterItem>("DetailPane/Attached/Items");
    // The unknown inventory type keeps the item apart from the player's own.
    EXPECT_EQ(attached.GetInventoryType(), InventoryType::Unknow);
    EXPECT_EQ(attached.GetCharacterItem()->dataId, DataIdOf("items/pebble"));

    Click("DetailPane/Claim");
    Settle();
    EXPECT_EQ(claims, std::vector<std::string>{"m1"});
    EXPECT_EQ(DialogText(), "Claimed an items");
    Click("MessageDialog/Okay");
    Step();
    EXPECT_FALSE(IsShown("DetailPane/Claim"));
    EXPECT_TRUE(IsShown("DetailPane/Claimed"));

    // The list came again after the claim, and the same mail is still the one on show.
    EXPECT_EQ(reads.back(), "m1");
    Click(Element("Mail/Box/List/Items")->Children()[1]);
    Settle();
    EXPECT_EQ(reads.back(), "m2");
    EXPECT_EQ(TextOf("DetailPane/Subject"), "Title: Hello");
    EXPECT_FALSE(IsShown("DetailPane/GoldRow"));
    EXPECT_FALSE(IsShown("DetailPane/Claim"));
}

TEST_F(MailBox, DeletingAMailTakesItOffTheList) {
    Keep();
    Open("Mail");
    Settle();
    Click("DetailPane/Delete");
    Settle();
    EXPECT_EQ(DialogText(), "Mail deleted");
    Click("MessageDialog/Okay");
    Settle();
    EXPECT_EQ(mails.size(), 1u);
    // With m1 gone, the first row is the former second mail.
    EXPECT_EQ(TextOf("Mail/Box/List/Items/Title"), "Hello");
}

TEST_F(MailBox, AMailIsSentWithItsGoldAndTheFormCloses) {
    Keep();
    Open("Mail");
    Settle();
    Click("Mail/Write");
    Step();
    EXPECT_EQ(Part<InputFieldWrapper>("SendMail/GoldToSend").GetText(), "0");
    Click("SendMail/Receiver");
    Type("Bob");
    Click("SendMail/MailTitle");
    Type("Arrows");
    Click("SendMail/MailText");
    Type("Twenty, please.");
    Click("SendMail/GoldToSend");
    // The field starts with a 0, which has to be removed first so that the typed digits make up
    // the whole amount of 25.
    Press(Engine::KeyCode::Backspace);
    Type("25");
    Click("SendMail/Send");
    Settle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].receiverName, "Bob");
    EXPECT_EQ(sent[0].title, "Arrows");
    EXPECT_EQ(sent[0].content, "Twenty, please.");
    EXPECT_EQ(sent[0].gold, 25);
    EXPECT_EQ(DialogText(), "Mail sent");
    EXPECT_FALSE(IsShown("SendMail"));
}

TEST_F(MailBox, ALateAnswerDoesNotShowAnotherMail) {
    Keep();
    // Holds each read request with its id instead of answering it, so the test chooses the order
    // of the answers. This handler has to be registered after Keep, whose own would answer at
    // once.
    std::vector<std::pair<std::string, Engine::RequestResult<ResponseReadMailMessage>>> waiting;
    manager->Server().RegisterRequestHandler(Id::ReadMail, [&](Engine::RequestContext, RequestReadMailMessage request,
                                                               Engine::RequestResult<ResponseReadMailMessage> result) {
        waiting.emplace_back(request.id, std::move(result));
    });
    // Completes the waiting requests for the given mail and lets the window take in the answer.
    // The id must be in mails, because the result of find is dereferenced unchecked.
    const auto answer = [&](const std::string& id) {
        for (auto& [asked, result] : waiting) {
            if (asked == id)
                result.Success({.mail = *std::ranges::find(mails, id, &Mail::id)});
        }
        Settle();
    };
    Open("Mail");
    Settle();
    Click(Element("Mail/Box/List/Items")->Children()[1]);
    Settle();
    // One read comes from opening the mailbox, for m1, and one from the click on m2.
    ASSERT_EQ(waiting.size(), 2u);
    answer("m2");
    EXPECT_EQ(TextOf("DetailPane/Subject"), "Title: Hello");
    // The answer for m1 arrives last although it was asked first. The window must drop it, since
    // m2 is the mail now chosen; showing whatever comes last would put the wrong mail on screen.
    answer("m1");
    EXPECT_EQ(TextOf("DetailPane/Subject"), "Title: Hello");
    EXPECT_EQ(Part<UIMail>("DetailPane").GetMail()->id, "m2");
}

} // namespace
} // namespace Orvane::Testing
