// The client against the real Tickora: the live state and what the keys make of it, every action as the
// program takes it, refusals, and a Tickora that is closed and started again.
import assert from 'node:assert/strict'
import { execFileSync } from 'node:child_process'
import { readFileSync } from 'node:fs'
import path from 'node:path'
import { after, before, describe, test } from 'node:test'
import { runAction } from '../src/actions.js'
import { TickoraClient } from '../src/client.js'
import { stateTest, variableValues } from '../src/state.js'
import { Tickora, waitFor } from './support/tickora.js'

const FAST = { minDelayMs: 100, maxDelayMs: 400, requestTimeoutMs: 3000 }

function connect(settings, options = FAST) {
	const client = new TickoraClient(settings, options)
	client.start()
	return client
}

const stateOf = (client, test, ms) =>
	waitFor(client, 'state', (s) => s !== null && test(s), { ms, now: () => client.state })
const statusOf = (client, status, ms) =>
	waitFor(client, 'status', (s) => s.status === status, { ms, now: () => client.status })

describe('one Tickora, driven through the client', () => {
	const tickora = new Tickora()
	let client
	before(async () => {
		await tickora.start()
		client = connect(tickora.settings)
		await statusOf(client, 'ok')
	})
	after(async () => {
		client?.stop()
		await tickora.dispose()
	})

	test('a run passes through every phase and the keys follow it', async () => {
		const stopped = await stateOf(client, (s) => s.state === 'stopped')
		assert.deepEqual(
			{ ...variableValues(stopped), note: '' },
			{
				time: '00:06',
				remaining: 6,
				phase: '0',
				phase_name: 'standard',
				state: 'stopped',
				stage: 1,
				stage_name: '',
				note: '',
				offset: '',
			},
		)
		assert.equal((await runAction(client, 'start')).ok, true)
		// Each phase arrives over the live socket, not from the answer to the press.
		const seen = []
		client.on('state', (s) => s && !seen.includes(s.phase) && seen.push(s.phase))
		const alarm = await stateOf(client, (s) => s.phase === '1')
		assert.equal(stateTest('alarm', alarm, { alarm: 1 }), true)
		assert.equal(stateTest('alarm', alarm, { alarm: 0 }), true)
		assert.equal(stateTest('alarm', alarm, { alarm: 2 }), false)
		assert.equal(stateTest('running', alarm), true)
		const final = await stateOf(client, (s) => s.phase === '6')
		assert.equal(stateTest('final_seconds', final), true)
		const over = await stateOf(client, (s) => s.phase === '7', 8000)
		assert.equal(stateTest('overtime', over), true)
		assert.equal(stateTest('final_seconds', over), false)
		assert.ok(variableValues(over).remaining <= 0, JSON.stringify(over))
		assert.equal(variableValues(over).phase_name, 'overtime')
		assert.deepEqual(
			seen.filter((p) => p !== '0'),
			['1', '6', '7'],
		)
	})

	test('pause, adjust, stop, reset and the stage keys reach the timer', async () => {
		await stateOf(client, (s) => s.state === 'running')
		assert.deepEqual(await runAction(client, 'pause'), { ok: true })
		const paused = await stateOf(client, (s) => s.state === 'paused')
		assert.equal(stateTest('paused', paused), true)
		const before = paused.remaining
		assert.deepEqual(await runAction(client, 'adjust', { seconds: 60 }), { ok: true })
		await stateOf(client, (s) => s.remaining === before + 60)
		assert.deepEqual(await runAction(client, 'adjust', { seconds: -10 }), { ok: true })
		await stateOf(client, (s) => s.remaining === before + 50)
		// Reset starts the stage over; it is there while the timer runs or pauses.
		assert.deepEqual(await runAction(client, 'reset'), { ok: true })
		await stateOf(client, (s) => s.remaining === 6)
		assert.deepEqual(await runAction(client, 'stop'), { ok: true })
		await stateOf(client, (s) => s.state === 'stopped', 8000)

		assert.deepEqual(await runAction(client, 'stage', { mode: 'next' }), { ok: true })
		const second = await stateOf(client, (s) => s.stage === 2)
		assert.equal(variableValues(second).stage_name, 'Q&A')
		assert.deepEqual(await runAction(client, 'stage', { mode: 'previous' }), { ok: true })
		await stateOf(client, (s) => s.stage === 1)
		assert.deepEqual(await runAction(client, 'stage', { mode: 'number', stage: 2 }), { ok: true })
		await stateOf(client, (s) => s.stage === 2)
		assert.deepEqual(await runAction(client, 'stage', { mode: 'number', stage: 1 }), { ok: true })
		await stateOf(client, (s) => s.stage === 1)
	})

	test('mute, announce and the marquee', async () => {
		const wasMuted = client.state.muted
		assert.deepEqual(await runAction(client, 'mute'), { ok: true })
		const muted = await stateOf(client, (s) => s.muted !== wasMuted)
		assert.equal(stateTest('muted', muted), !wasMuted)
		assert.deepEqual(await runAction(client, 'mute'), { ok: true })
		await stateOf(client, (s) => s.muted === wasMuted)

		await stateOf(client, (s) => s.marquee === 'first message')
		assert.deepEqual(await runAction(client, 'marquee', { direction: 'next' }), { ok: true })
		await stateOf(client, (s) => s.marquee === 'second message')
		assert.deepEqual(await runAction(client, 'marquee', { direction: 'previous' }), { ok: true })
		await stateOf(client, (s) => s.marquee === 'first message')
		assert.deepEqual(await runAction(client, 'message', { text: '  请发言人准备 / next speaker  ' }), { ok: true })
		await stateOf(client, (s) => s.marquee === '请发言人准备 / next speaker')
		assert.equal((await runAction(client, 'announce')).ok, true)
	})

	test('a press Tickora refuses becomes a log line, not an error', async () => {
		// Pause while stopped: the menu item is greyed out, the server says why.
		await stateOf(client, (s) => s.state === 'stopped')
		const refused = await runAction(client, 'pause')
		assert.equal(refused.ok, false)
		assert.match(refused.message, /^pause: Tickora did not do it \(409 .+\)$/)
		// Presses that never become a request.
		assert.match((await runAction(client, 'stage', { mode: 'previous' })).message, /no stage before stage 1/)
		assert.match((await runAction(client, 'message', { text: '   ' })).message, /empty message/)
		assert.match((await runAction(client, 'countdown_to', { time: '25:00' })).message, /not a time of day/)
		assert.equal(client.status.status, 'ok')
	})

	test('countdown-to, flash and blackout reach Tickora as requests it answers', async () => {
		// A Tickora without these actions answers 404; one with them, 200 or a refusal.
		for (const [id, options] of [
			['countdown_to', { time: '23:59' }],
			['flash', {}],
			['blackout', { mode: 'on' }],
			['blackout', { mode: 'off' }],
		]) {
			const r = await runAction(client, id, options)
			assert.ok(r.ok || /\((404|409|400) /.test(r.message), `${id}: ${JSON.stringify(r)}`)
		}
		assert.equal(client.status.status, 'ok')
	})
})

describe('tokens', () => {
	test('a wrong token: the view still shows, every press is refused and the status says why', async () => {
		const tickora = await new Tickora().start()
		const client = connect({ ...tickora.settings, token: 'not-the-token' })
		try {
			await stateOf(client, (s) => s.state === 'stopped')
			const r = await runAction(client, 'start')
			assert.match(r.message, /\(401 /)
			assert.equal(client.status.status, 'authentication_failure')
			// The right token on a new connection clears it.
			const right = connect(tickora.settings)
			await statusOf(right, 'ok')
			assert.deepEqual(await runAction(right, 'start'), { ok: true })
			right.stop()
		} finally {
			client.stop()
			await tickora.dispose()
		}
	})

	test('a view that needs the token: no state without it, the live state with it', async () => {
		const tickora = await new Tickora({ viewNeedsToken: true }).start()
		const wrong = connect({ ...tickora.settings, token: 'not-the-token' }, { ...FAST, minDelayMs: 5000 })
		const right = connect(tickora.settings)
		try {
			await statusOf(wrong, 'authentication_failure')
			assert.equal(wrong.state, null)
			await statusOf(right, 'ok')
			assert.deepEqual(await runAction(right, 'start'), { ok: true })
			await stateOf(right, (s) => s.state === 'running')
		} finally {
			wrong.stop()
			right.stop()
			await tickora.dispose()
		}
	})
})

test('Tickora closed and started again: the client says so, then picks up the live state by itself', async () => {
	const tickora = new Tickora()
	let client
	try {
		// Not running yet: the client keeps trying.
		await tickora.start()
		await tickora.stop()
		client = connect(tickora.settings)
		const failure = await statusOf(client, 'connection_failure')
		assert.match(failure.message, /not running there|remote access is off/)
		await tickora.start()
		await statusOf(client, 'ok')
		await stateOf(client, (s) => s.state === 'stopped')
		assert.deepEqual(await runAction(client, 'start'), { ok: true })

		// Closed while connected: the state goes (the keys show --:--), the status tells.
		const gone = waitFor(client, 'state', (s) => s === null)
		await tickora.stop()
		await gone
		assert.equal(variableValues(client.state).time, '--:--')
		assert.equal(stateTest('running', client.state), false)
		await statusOf(client, 'connection_failure')

		// Started again on the same port: back without a press.
		await tickora.start()
		await statusOf(client, 'ok', 15000)
		await stateOf(client, (s) => s.state === 'stopped')
	} finally {
		client?.stop()
		await tickora.dispose()
	}
})

test('HTTPS with a certificate of its own: trusted when pasted in, refused with a reason otherwise', async () => {
	const tickora = new Tickora({ remote: 'Certificate=cert.pem\nKey=key.pem\n' })
	// A self-signed pair like the one Tickora makes: EC P-256, for this address only, no authority.
	execFileSync(
		'openssl',
		[
			'req',
			'-x509',
			'-newkey',
			'ec',
			'-pkeyopt',
			'ec_paramgen_curve:P-256',
			'-nodes',
			'-days',
			'2',
			'-keyout',
			path.join(tickora.home, 'key.pem'),
			'-out',
			path.join(tickora.home, 'cert.pem'),
			'-subj',
			'/CN=127.0.0.1',
			'-addext',
			'subjectAltName=IP:127.0.0.1',
			'-addext',
			'basicConstraints=critical,CA:FALSE',
		],
		{ stdio: 'ignore' },
	)
	const ca = readFileSync(path.join(tickora.home, 'cert.pem'), 'utf8')
	await tickora.start()
	const trusted = connect({ ...tickora.settings, tls: true, ca })
	const untrusted = connect({ ...tickora.settings, tls: true }, { ...FAST, minDelayMs: 5000 })
	const plain = connect(tickora.settings, { ...FAST, minDelayMs: 5000 })
	try {
		await statusOf(trusted, 'ok')
		assert.deepEqual(await runAction(trusted, 'start'), { ok: true })
		await stateOf(trusted, (s) => s.state === 'running')
		assert.match((await statusOf(untrusted, 'connection_failure')).message, /certificate is not trusted/)
		assert.match((await statusOf(plain, 'connection_failure')).message, /HTTPS/)
	} finally {
		for (const c of [trusted, untrusted, plain]) c.stop()
		await tickora.dispose()
	}
})

test('a Tickora that stops answering (a frozen or switched-off computer) is noticed, and picked up again', async () => {
	const tickora = await new Tickora().start()
	const client = connect(tickora.settings, { ...FAST, aliveMs: 300 })
	try {
		await statusOf(client, 'ok')
		// The connection stays open but nothing comes back, pings included.
		tickora.child.kill('SIGSTOP')
		await waitFor(client, 'state', (s) => s === null, { ms: 5000 })
		assert.equal(client.status.status, 'connection_failure')
		tickora.child.kill('SIGCONT')
		await statusOf(client, 'ok', 10000)
		await stateOf(client, (s) => s.state === 'stopped')
	} finally {
		tickora.child?.kill('SIGCONT')
		client.stop()
		await tickora.dispose()
	}
})
