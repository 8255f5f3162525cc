#!/usr/bin/env bash
# A person blocks all sites, adds a line of their own to hosts by hand, then
# undoes from the window menu opened by a right click on the caption: their
# line is still there on a line of its own, the original lines are untouched
# and no line of the six lists remains.
source "$(dirname "$0")/common.sh"
keep_hosts_and_record

start_tool
click_client 40 61      # "全部" (the first click may only activate the window)
click_client 40 61
click_client 248 93     # "一键拦截"
answer_box "友情提醒"   # "恭喜拦截成功"
grep -q "youku" "$HOSTS" || fail "blocking did not add the lists"

# The edit a person makes in a text editor: a new line after the last one.
printf '\r\n127.0.0.1 my.own.example\r\n' >> "$HOSTS"

xdotool mousemove $((50 + 120)) $((50 + 10)) sleep 0.2 click 3
sleep 1
xdotool key u
answer_box "友情提醒"   # the question; Enter chooses Yes, the default
answer_box "友情提醒"   # "已撤销拦截"

cmp -s -n "$(stat -c %s "$ORIGINAL")" "$ORIGINAL" "$HOSTS" || fail "the original lines were changed"
tr -d '\r' < "$HOSTS" | grep -qx "127.0.0.1 my.own.example" || { od -c "$HOSTS" | tail; fail "the hand-made line is not on a line of its own"; }
if grep -aE "tudou|tdimg|sohu|sina|56\.com|56img|youku|^#From " "$HOSTS"; then fail "lines of the lists remain"; fi
echo "PASS"
