#!/usr/bin/env bash
# A person blocks one site, then undoes it from the window menu opened with
# Alt+Space, chooses "撤销拦截" with U and accepts the question: the prefix's
# hosts file holds its original bytes again.
source "$(dirname "$0")/common.sh"
keep_hosts_and_record

start_tool
click_client 40 129     # "新浪" (the first click may only activate the window)
click_client 40 129
click_client 248 93     # "一键拦截"
answer_box "友情提醒"   # "恭喜拦截成功"
cmp -s "$ORIGINAL" "$HOSTS" && fail "blocking did not change the hosts file"

click_client 110 146    # an empty spot: the main window takes the keys
xdotool key alt+space
sleep 1
xdotool key u
answer_box "友情提醒"   # the question; Enter chooses Yes, the default
answer_box "友情提醒"   # "已撤销拦截"

if ! cmp -s "$ORIGINAL" "$HOSTS"; then
  echo "original:"; od -c "$ORIGINAL" | tail -n 5; echo "now:"; od -c "$HOSTS" | tail -n 5
  fail "after undo the hosts file is not byte-identical to its original"
fi
echo "PASS"
