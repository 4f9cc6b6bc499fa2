package sniper.test;

import android.content.Intent;

import java.util.ArrayList;
import java.util.List;

// Plays the phone's activity for the JNI transport's test: it records every command the game
// sends and answers some of them through the game's registered native method.
public class StandInActivity {
    public static native void deliver(String object, String method, String text);

    private final List<String> commands = new ArrayList<>();

    public synchronized String recorded() {
        return String.join("\n", commands);
    }

    private synchronized void record(String command, String parameter) {
        commands.add(command + " " + parameter);
    }

    public void onReady(String parameter) {
        record("onReady", parameter);
    }

    public void ADShowNative(String code) {
        record("ADShowNative", code);
    }

    public void TestADShowVideo(String tag) {
        record("TestADShowVideo", tag);
        deliver("ClientIdeMessage", "callMsg", "watched " + tag);
    }

    // Answered from a thread of its own, as the phone's advertising code does.
    public void onChannelInfo(String parameter) throws InterruptedException {
        record("onChannelInfo", parameter);
        Thread answer = new Thread(() -> deliver("ClientIdeMessage", "callChannel",
                "{\"mail\":\"客服😀@例子.cn\",\"showExit\":true}"));
        answer.start();
        answer.join();
    }

    // Sharing starts the intent the game built, without a chooser.
    public void startActivity(Intent intent) {
        record("startActivity", intent.describe());
    }

    public void ADShowTost(String text) {
        throw new IllegalStateException("no toast today: " + text);
    }
}
